/*
 * Collects what a transaction will do to files and turns edited tables into patches. Whole files
 * are kept by key as puts or removals, while tables edited in place are kept as drafts; putting a
 * file discards the draft and any cached reading that it outdates. For a draft, the changed
 * records become byte spans, followed by the table's new prologue, with the stored bytes listed
 * alongside when they are known.
 */
#include "platform/store/changes.h"

#include "platform/host/paths.h"
#include "platform/store/dbf/header.h"
#include "platform/store/table_file.h"

namespace kriostor {
namespace {

constexpr auto index_extension = "CDX";

/// Beside PVCD.DAT, a PVCD.CDX or PVCD.FPT may well belong to a PVCD.DBF.
bool owns_its_stem(const QString& path) {
    return extension_of(path).compare(u"DBF", Qt::CaseInsensitive) == 0;
}

// Joins neighbouring changed records into one span, which relies on the numbers coming in
// ascending order. With a 296-byte header and 50-byte records, changes to 3, 4 and 7 give a span
// at 396 with 100 bytes and another at 596 with 50.
std::vector<Span> record_spans(const Records& now, const Records& stored) {
    const dbf::Format& format = now.format();
    std::vector<Span> spans;
    int previous = -1;
    for (const int recno : now.changed_since(stored)) {
        if (recno != previous + 1) spans.push_back({format.header.size() + qint64{recno - 1} * format.record_size()});
        spans.back().bytes.append(QByteArrayView(now.bytes(recno)));
        previous = recno;
    }
    // The last span must end with the last record for the mark to land just behind it, so added
    // records have to be among the changed ones.
    if (now.count() > stored.count()) spans.back().bytes.append(dbf::end_of_file);
    return spans;
}

/// What the stored records are where the spans go, for each span that lies wholly among them.
std::vector<Span> held_under(const std::vector<Span>& spans, const Records& stored) {
    const dbf::Format& format = stored.format();
    std::vector<Span> held;
    for (const Span& span : spans) {
        // Undoes the offset sum of record_spans(): 496 with a 296-byte header and 50-byte records
        // is record 5.
        const qint64 first = (span.offset - format.header.size()) / format.record_size() + 1;
        const qint64 count = span.bytes.size() / format.record_size();
        // A span is taken whole or not at all. With 40 stored records, one that covers 39 to 41 is
        // left out entirely, even though two of its records are stored.
        if (span.bytes.size() % format.record_size() != 0 || first + count - 1 > stored.count()) continue;
        Span& old = held.emplace_back(span.offset);
        for (int recno = static_cast<int>(first); recno < first + count; ++recno) {
            old.bytes.append(QByteArrayView(stored.bytes(recno)));
        }
    }
    return held;
}

}  // namespace

std::optional<bool> Changes::will_exist(const QString& path) const {
    const QString key = key_of(path);
    if (drafts.contains(key)) return true;
    const auto file = files.find(key);
    return file == files.end() ? std::nullopt : std::optional(!file->second.removes());
}

QByteArray bytes_of(Files& files, const FileSwap& file) {
    // Bytes given directly win over a source file.
    if (file.bytes) return *file.bytes;
    return file.source.isEmpty() ? QByteArray() : files.open(file.source, Files::Mode::read)->read_all();
}

std::shared_ptr<const Snapshot> Changes::read_put(const Host& host, const QString& path) {
    const auto file = files.find(key_of(path));
    if (file == files.end() || file->second.removes()) return nullptr;
    // The entry is made empty here and filled below. If reading throws, it stays null and the next
    // call reads again.
    auto& table = tables_in_files[file->first];
    if (table) return table;

    const auto read_memos = [&](const QString& memo_path) {
        // Memos put in the same transaction come before those on disk, so that the table is read
        // with the memos it was put with.
        const auto put = files.find(key_of(memo_path));
        return put == files.end() ? host.read_file(memo_path) : bytes_of(*host.files, put->second);
    };
    if (const auto& bytes = file->second.bytes) {
        const auto read = [&](qint64 offset, qint64 count) { return bytes->mid(offset, count); };
        return table = std::make_shared<Snapshot>(read_table(path, {bytes->size(), read, read_memos}));
    }
    const auto source = host.files->open(file->second.source, Files::Mode::read);
    const auto read = [&](qint64 offset, qint64 count) { return source->read(offset, count); };
    return table = std::make_shared<Snapshot>(read_table(path, {source->size(), read, read_memos}));
}

void Changes::put(FileSwap file) {
    const QString key = key_of(file.path);
    // A draft would prevail over the file put now, so it has to go.
    drafts.erase(key);
    // The file may be a table, or the memos of one.
    std::erase_if(tables_in_files,
                  [&](const auto& table) { return with_extension(table.first, {}) == with_extension(key, {}); });
    // Replaces an earlier put or removal of the same path; the last one counts.
    files[key] = std::move(file);
}

void Changes::put_table(const Host& host, const QString& path, const Records& records) {
    // Removal comes first, so that the puts below override it for the files the new table has. If
    // the old table had a DBT and the new one has an FPT, the DBT and CDX stay scheduled to go.
    // The other way round, the new table itself would be removed.
    remove_table(path);
    put({path, table_bytes(records, host.today())});
    if (const auto& memos = records.format().memos) put({dbf::memo_path(path, memos->kind()), memos->bytes()});
}

void Changes::remove_table(const QString& path) {
    // A swap with a path alone, without bytes or source, removes the file.
    put({path});
    if (!owns_its_stem(path)) return;
    for (const char* extension : {"FPT", "DBT", index_extension}) put({with_extension(path, extension)});
}

// Needs a draft with a stored snapshot, since only the differences from it are written. Without
// changed records nothing is written, not even the date in the prologue.
void Writes::add_patch(const Draft& draft, const StoredFile& table, const std::optional<StoredFile>& memos, QDate today,
                       bool without_index) {
    const Records& now = draft.now->records();
    const dbf::Format& format = now.format();
    std::vector<Span> spans = record_spans(now, draft.stored->records());
    if (spans.empty()) return;

    // Memos before the records that point at them, and the count last, for the sake of outside readers.
    if (format.memos && format.memos->bytes().size() > draft.memo_size) {
        const QByteArray& bytes = format.memos->bytes();
        // Stored memos stay in place and only the tail is added: with 1024 bytes stored and 1536
        // now, 512 go to offset 1024, and then the counter at the start is rewritten. Without a
        // memo file the tail is the whole content.
        const qint64 stored_size = memos ? memos->size : 0;
        patches.push_back({dbf::memo_path(format.path, format.memos->kind()),
                           {{stored_size, bytes.mid(stored_size)}, {0, bytes.left(dbf::MemoFile::counter_size)}},
                           memos ? memos->host_path : QString(),
                           memos ? stored_size : -1});
    }
    QByteArray prologue = format.header.left(dbf::prologue_size);
    dbf::update_prologue(prologue, today, now.count());
    std::vector<Span> held;
    // Only a known prologue vouches that the stored records match the file; otherwise the list of
    // held bytes stays empty.
    if (!table.prologue.isEmpty()) {
        held = held_under(spans, draft.stored->records());
        held.push_back({0, table.prologue});
        if (table.end_mark_at >= 0) held.push_back({table.end_mark_at, QByteArray(1, dbf::end_of_file)});
    }
    // Comes after the record spans, so the new count is not written before the records it counts.
    spans.push_back({0, prologue});
    patches.push_back({format.path, std::move(spans), table.host_path, table.size, std::move(held)});

    // An index beside the table does not know the changed records, so it is removed if it belongs
    // to the table by name or by the header's flag.
    if (!without_index && (owns_its_stem(format.path) || (format.header[dbf::flags_at] & dbf::has_index_flag))) {
        const QString index = with_extension(format.path, index_extension);
        // Keeps the same index from being listed twice.
        const bool listed =
            std::ranges::any_of(swaps, [&](const FileSwap& swap) { return key_of(swap.path) == key_of(index); });
        if (!listed) swaps.push_back({index});
    }
}

}  // namespace kriostor
