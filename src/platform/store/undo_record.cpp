/*
 * Stores what is needed to put the tree back after an unfinished commit, and does so on request.
 * Writing and reading share one walk over the fields, with a length and a checksum in front to
 * tell a whole record from a torn one. undo() brings back swapped files, then patched ones, then
 * removes the folders that were made, and can be repeated. tidy_up() deletes the old files set
 * aside, after which undo() can no longer bring them back.
 */
#include "platform/store/undo_record.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>
#include <QtEndian>
#include <ranges>

#include "platform/host/paths.h"
#include "platform/text/error.h"

namespace kriostor {
namespace {

constexpr int length_size = 8;
constexpr int checksum_size = 16;

QByteArray checksum(const QByteArray& body) {
    return QCryptographicHash::hash(body, QCryptographicHash::Md5);
}

/// Walks the record once for both directions, so that writing and reading cannot drift apart.
template <class Pass, class Record>
void pass_over(Pass& pass, Record& record) {
    pass(record.machine, record.token, record.made_folders);
    // list() writes the count of items, or reads it and sizes the list, so the same loop then
    // writes or fills them.
    for (auto& file : pass.list(record.patched)) {
        pass(file.path, file.size);
        for (auto& span : pass.list(file.spans)) pass(span.offset, span.bytes);
    }
    for (auto& file : pass.list(record.swapped)) pass(file.path, file.existed);
}

struct Writing {
    QDataStream& stream;

    void operator()(const auto&... values) { (stream << ... << values); }
    const auto& list(const auto& items) {
        stream << static_cast<quint32>(items.size());
        return items;
    }
};

struct Reading {
    QDataStream& stream;

    void operator()(auto&... values) { (stream >> ... >> values); }
    auto& list(auto& items) {
        quint32 count = 0;
        stream >> count;
        // A damaged count cannot ask for more items than there are bytes left: with 40 bytes left,
        // a count of a million gives 40 items. Reading then runs out and from_bytes() refuses the
        // record.
        items.resize(std::min<qint64>(count, stream.device()->bytesAvailable()));
        return items;
    }
};

/// A path outside the tree means another file on every other PC.
std::optional<FoundFile> find_own(const Host& host, const UndoRecord& record, const QString& path) {
    if (is_full_path(host.plain_path(path)) && record.machine != host.machine_name) return std::nullopt;
    return host.find(path);
}

void restore(Files& files, const FoundFile& found, const UndoRecord::Patched& old) {
    if (found.stamp.size < old.size) return;  // a patch never shortens: somebody has put another file here since
    const auto file = files.open(found.host_path, Files::Mode::update);
    // What was appended is cut off: a file of 1000 bytes that grew to 1200 is 1000 again.
    if (found.stamp.size > old.size) file->resize(old.size);
    for (const Span& span : old.spans) {
        if (file->read(span.offset, span.bytes.size()) != span.bytes) file->write(span.offset, span.bytes);
    }
    file->flush();
}

}  // namespace

QByteArray UndoRecord::to_bytes() const {
    QByteArray body;
    QDataStream stream(&body, QIODevice::WriteOnly);
    // Fixed here and in from_bytes(), so that programs built with different Qt 6 versions agree on
    // the layout.
    stream.setVersion(QDataStream::Qt_6_0);
    Writing writing{stream};
    pass_over(writing, *this);

    QByteArray length(length_size, 0);
    qToLittleEndian<qint64>(body.size(), length.data());
    // A body of 100 bytes makes 124 in all: 8 for the length, 16 for the MD5 sum, then the body.
    return length + checksum(body) + body;
}

std::optional<UndoRecord> UndoRecord::from_bytes(const QByteArray& bytes) {
    constexpr int body_at = length_size + checksum_size;
    if (bytes.size() < body_at) return std::nullopt;
    const qint64 length = qFromLittleEndian<qint64>(bytes.constData());
    // Subtracted rather than added, so a huge length cannot overflow. Bytes after the body are
    // ignored.
    if (length < 0 || length > bytes.size() - body_at) return std::nullopt;
    const QByteArray body = bytes.mid(body_at, length);
    if (checksum(body) != bytes.mid(length_size, checksum_size)) return std::nullopt;

    QDataStream stream(body);
    stream.setVersion(QDataStream::Qt_6_0);
    Reading reading{stream};
    UndoRecord record;
    pass_over(reading, record);
    return stream.status() == QDataStream::Ok ? std::optional(record) : std::nullopt;
}

void UndoRecord::undo(const Host& host) const {
    Files& files = *host.files;
    const auto find = [&](const QString& path) { return find_own(host, *this, path); };
    QStringList folders;
    const auto remove = [&](const QString& path) {
        if (const auto found = find(path)) files.remove(found->host_path);
    };

    // First what frees room, in case a full disk is why we are here.
    for (const Swapped& file : swapped) {
        remove(file.path + new_suffix());
        // The old file set aside goes back under its own name. Without one, a file that did not
        // exist before is removed; one that did was not swapped yet, or is back already, and
        // stays.
        if (const auto old = find(file.path + old_suffix())) {
            files.rename(old->host_path, old->host_path.chopped(old_suffix().size()));
        } else if (!file.existed) {
            remove(file.path);
        }
        folders << folder_of(file.path);
    }
    for (const Patched& file : patched) {
        if (const auto found = find(file.path)) restore(files, *found, file);
    }
    // From the last to the first, so that a folder made inside another goes before it. One that is
    // not empty stays.
    for (const QString& folder : made_folders | std::views::reverse) {
        const auto found = find(folder);
        if (found && found->stamp.is_folder && files.names_in(found->host_path).isEmpty())
            files.remove(found->host_path);
        folders << folder_of(folder);
    }
    folders.removeDuplicates();
    for (const QString& folder : folders) {
        // A commit may have failed because a file stands where its folder should be.
        if (const auto found = find(folder); found && found->stamp.is_folder) files.flush_folder(found->host_path);
    }
}

void UndoRecord::tidy_up(const Host& host) const {
    for (const Swapped& file : swapped) {
        try {
            if (const auto old = find_own(host, *this, file.path + old_suffix())) host.files->remove(old->host_path);
        } catch (const Error&) {
            // One file that cannot be removed does not keep the others from being tried.
            continue;
        }
    }
}

}  // namespace kriostor
