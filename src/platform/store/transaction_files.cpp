// The side of Transaction that replaces whole tables and files.

#include "platform/host/paths.h"
#include "platform/store/dbf/header.h"
#include "platform/store/reshape.h"
#include "platform/store/session_view.h"
#include "platform/store/transaction.h"

namespace kriostor {
namespace {

/// The table's path, once nobody else can be using it.
QString take(SessionView& view, const TableRef& table) {
    const QString path = view.locate(table).path;
    // Taking it exclusively twice would fail even within this session. The new hold joins the
    // changes, so it lasts as long as they do: an inner commit passes it on, a drop lets it go.
    if (!view.tree.holds_exclusively(path)) {
        view.changes.holds.push_back(std::make_shared<Hold>(view.tree.use_exclusively(path)));
    }
    view.forget_places();
    return path;
}

void replace(SessionView& view, Records records) {
    const QString key = key_of(records.format().path);
    view.changes.drafts[key] = {std::make_shared<Snapshot>(std::move(records))};
}

void rebuild(SessionView& view, const TableRef& table, const std::function<Records(const Records&)>& rebuilt) {
    // The records come from the draft, so changes made earlier in this transaction are carried
    // into the rebuilt table.
    replace(view, rebuilt(view.edit(take(view, table)).records()));
}

void put(SessionView& view, FileSwap file) {
    file.path = view.host.plain_path(file.path);
    if (is_store_file(file.path)) throw Error(QString("Службовий файл %1 змінювати не можна.").arg(file.path));
    // Held for this call only: it shows that nobody else has the file exclusively, and ends on
    // return.
    const Hold not_exclusive_elsewhere = view.tree.use(file.path);
    view.changes.put(std::move(file));
    view.forget_places();
}

}  // namespace

void Transaction::create(const TableRef& table) {
    // Only a reference made from a declared table carries its columns; one made from a name or
    // path has none.
    if (!table.columns) throw Error(QString("Невідомо, які поля має таблиця %1.").arg(table.path));
    create(table, table.columns());
}

void Transaction::create(const TableRef& table, const std::vector<Column>& columns) {
    store(table, WorkTable({}, columns));
}

void Transaction::store(const TableRef& table, const WorkTable& rows, CodePage page) {
    replace(view(), records_of(take(view(), table), rows, page));
}

void Transaction::set_column(const TableRef& table, const Column& column) {
    // Leaves before take(), so a column that is already as asked needs no exclusive hold and
    // rewrites nothing.
    if (has_column(view().read(tables_.path_of(table))->records(), column)) return;
    rebuild(view(), table, [&](const Records& records) { return with_column(records, column); });
}

void Transaction::pack(const TableRef& table) {
    // Taken even if nothing turns out to need packing; the take() inside rebuild() then finds it
    // held already.
    const QString path = take(view(), table);
    const Table rows = tables_[table];
    const auto state = view().read(path);
    // Reindexing packs every table, and each file written costs a flush.
    const bool is_tight = rows.size() == rows.record_count() && !state->format().memos &&
                          !(state->format().header[dbf::flags_at] & dbf::has_index_flag) &&
                          !tables_.exists(TableRef(with_extension(path, "CDX")));
    // With 120 live rows in 120 records and neither memos nor an index, the file stays as it is. A
    // table with memos is rebuilt even when no row is deleted.
    if (!is_tight) rebuild(view(), table, without_deleted);
}

void Transaction::clear(const TableRef& table) {
    rebuild(view(), table, without_rows);
}

void Transaction::recode(const TableRef& table, CodePage page) {
    rebuild(view(), table, [&](const Records& records) { return in_code_page(records, page); });
}

void Transaction::set_code_page_mark(const TableRef& table, int mark) {
    const QString path = take(view(), table);
    Changes& changes = view().changes;
    // Pending row changes are first turned into file bytes, for the mark is set in bytes and not
    // in a draft.
    if (changes.drafts.contains(key_of(path))) changes.put_table(view().host, path, view().read(path)->records());

    // By its bytes alone, for the file may be a form or a layout, whose memos go by other names.
    const auto pending = changes.files.find(key_of(path));
    // A file already waiting in this transaction wins over the one on the disk, or its contents
    // would be lost.
    QByteArray bytes =
        pending == changes.files.end() ? view().host.read_file(path) : bytes_of(*view().host.files, pending->second);
    if (bytes.size() < dbf::prologue_size) dbf::throw_damaged(path);
    bytes[dbf::code_page_mark_at] = static_cast<char>(mark);
    changes.put({path, bytes});
}

void Transaction::copy(const TableRef& from, const TableRef& to) {
    const auto source = view().read(tables_.path_of(from));
    view().changes.put_table(view().host, take(view(), to), source->records());
}

void Transaction::drop(const TableRef& table) {
    view().changes.remove_table(take(view(), table));
}

void Transaction::put_file(const QString& path, const QString& host_source, std::shared_ptr<const void> keeper) {
    const auto stamp = view().host.files->stamp(host_source);
    // Checked now, so that a missing source fails here and not in the middle of the commit.
    if (!stamp || stamp->is_folder) throw Error(QString("Немає файлу %1.").arg(host_source));
    put(view(), {.path = path,
                 .modified = modification_time(*stamp),
                 .source = host_source,
                 .source_keeper = std::move(keeper)});
}

void Transaction::write_file(const QString& path, const QByteArray& bytes) {
    put(view(), {path, bytes});
}

void Transaction::remove_file(const QString& path) {
    // A path with neither bytes nor a source stands for removal.
    put(view(), {path});
}

}  // namespace kriostor
