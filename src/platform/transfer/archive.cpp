/*
 * Packs files of the folder tree into a ZIP and unpacks chosen folders of an archive into a
 * temporary folder in ROB. Packing gathers the names first, then writes the files out under one
 * progress line. Unpacking goes entry by entry: the path is checked, entries outside the wanted
 * folders are passed over, the rest are written. One byte of a lock file in ROB ties the sessions
 * together: shared for an unpacking, exclusive for clearing what others abandoned.
 */
#include "platform/transfer/archive.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include "platform/host/paths.h"
#include "platform/text/error.h"
#include "platform/transfer/progress_line.h"
#include "platform/transfer/zip_file.h"

namespace kriostor {
namespace {

QString without_last_backslash(const QString& path) {
    return path.endsWith('\\') ? path.chopped(1) : path;
}

// Takes a folder, a file or a mask. A folder is walked through all its subfolders, while
// "DATA\SPER.*" matches files of DATA alone. An empty folder adds nothing to the list.
void list_files(const Host& host, const QString& path, QStringList& files) {
    const bool is_folder = host.is_folder(path);
    const QString folder = is_folder ? path : folder_of(path);
    for (const QString& name : host.files_in(folder, is_folder ? "*" : file_name_of(path))) {
        files << join_path(folder, name);
    }
    if (is_folder) {
        for (const QString& name : host.folders_in(folder)) list_files(host, join_path(folder, name), files);
    }
}

void zip_files(const Host& host, const QStringList& files, const QString& password, File& output,
               ProgressLine& progress, const QString& checking) {
    qint64 total = 0;
    for (const QString& file : files) total += QFileInfo(host.host_path(file)).size();

    ZipFileWriter zip(output, password);
    zip.progress = [&](qint64 done) { progress.show(done, total); };
    zip.checking = [&](qint64 done, qint64 size) {
        if (done == 0) progress.retell(checking);
        progress.show(done, size);
    };
    for (const QString& file : files) {
        const QString path = host.host_path(file);
        const auto stamp = host.files->stamp(path);
        zip.add(QString(file).replace('\\', '/'), *host.files->open(path, Files::Mode::read),
                stamp ? modification_time(*stamp) : QDateTime());
    }
    zip.finish();
}

/// The entry's path in our form. Windows drops a name's trailing dots and blanks, so ".. " escapes as ".." does;
/// and there a device's name opens the device in any folder.
QString checked_path(const ArchiveReader::Entry& entry) {
    // Tested on one name at a time, already in capitals: "CON" and "CON.TXT" match, "CONFIG" does
    // not.
    static const QRegularExpression unsafe(R"(^$|[. ]$|[:*?"<>|\x00-\x1f]|^(CON|PRN|AUX|NUL|COM\d|LPT\d)(\.|$))");
    // "data/ord.dbf" becomes "DATA\ORD.DBF". The slash that ends a folder's entry has to go, or
    // the split below would find an empty name and refuse it. A leading slash still gives that
    // empty name and is refused.
    const QString path = without_last_backslash(entry.name.toUpper().replace('/', '\\'));
    const auto is_unsafe = [](const QString& name) { return name.contains(unsafe); };
    if (entry.kind == ArchiveReader::Entry::Kind::other || std::ranges::any_of(path.split('\\'), is_unsafe)) {
        throw Error(QString("Він містить недопустимий шлях «%1».").arg(entry.name));
    }
    return path;
}

bool lies_under(const QString& path, const QStringList& folders) {
    return std::ranges::any_of(folders, [&](const QString& folder) {
        // The added backslash keeps "DATA" from taking in "DATA2\ORD.DBF".
        return path.startsWith(without_last_backslash(folder) + '\\', Qt::CaseInsensitive);
    });
}

QString staging_pattern(const Host& host) {
    // QTemporaryDir replaces the six X. clear_abandoned finds the folders by the part before them,
    // so the two must change together.
    return host.host_path("ROB") + "/UNPACKED_XXXXXX";
}

/// Each unpacking holds its byte shared; whoever gets it alone knows every unpacked folder to be abandoned.
constexpr qint64 unpacking_byte = 0;

std::unique_ptr<File> unpacking_lock(const Host& host) {
    host.make_folder("ROB");
    return host.files->open(host.host_path("ROB\\UNPACKED.LCK"), Files::Mode::update_or_create);
}

void clear_abandoned(const Host& host, File& lock) {
    if (!lock.try_lock(unpacking_byte, LockKind::exclusive)) return;
    for (const QString& folder : host.folders_in("ROB", "UNPACKED_*")) {
        QDir(host.host_path("ROB\\" + folder)).removeRecursively();
    }
    lock.unlock(unpacking_byte);
}

/// Taken before the folder is made, so that nobody clears it meanwhile.
std::unique_ptr<File> begin_unpacking(const Host& host) {
    auto lock = unpacking_lock(host);
    // Clearing needs the byte alone, so it has to come before this session takes its own shared
    // hold.
    clear_abandoned(host, *lock);
    // Another PC clearing holds the byte for a moment only.
    for (int attempt = 0; !lock->try_lock(unpacking_byte, LockKind::shared); ++attempt) {
        // 500 waits of 10 ms make about five seconds.
        if (attempt == 500) throw Error("Папку ROB зайнято: розпакування неможливе.");
        QThread::msleep(10);
    }
    return lock;
}

}  // namespace

void pack_archive(const Host& host, Dialogs& dialogs, const QString& archive, const QStringList& contents,
                  const QString& password) try {
    ProgressLine progress(dialogs, "Створення архіву " + archive);
    QStringList files;
    for (const QString& path : contents) list_files(host, without_last_backslash(path), files);
    files.removeDuplicates();
    if (files.isEmpty()) throw Error("Немає жодного файлу для архівації.");

    host.fill_file(archive, [&](File& output) {
        zip_files(host, files, password, output, progress, "Перевірка архіву " + archive);
    });
} catch (const Error& error) {
    throw Error(QString("Не вдалося створити архів %1.\n%2").arg(archive, error.message()));
}

// Staging receives the lock before it makes the folder and, by the order of its members, removes
// the folder before it lets go of the lock.
UnpackedArchive::UnpackedArchive(const Host& host, Dialogs& dialogs, const QString& archive, const QStringList& folders,
                                 const QString& password, qint64 largest) try
    : staging_(std::make_shared<Staging>(begin_unpacking(host), staging_pattern(host))) {
    ProgressLine progress(dialogs, "Розпакування архіву " + archive);
    if (!staging_->folder.isValid()) throw Error("Не вдалося створити тимчасову папку в ROB.");
    ArchiveReader reader(host.files->open(host.host_path(archive), Files::Mode::read), password);
    unpack(reader, folders, largest, [&] { progress.show(0, 0); });
    if (files_.isEmpty()) throw Error(QString("У ньому немає файлів з папок %1.").arg(folders.join(", ")));
} catch (const Error& error) {
    // In a constructor's handler the members are already destroyed: the staging folder and its
    // lock are gone, and just the parameters may be used.
    throw Error(QString("Не вдалося розпакувати архів %1.\n%2").arg(archive, error.message()));
}

void UnpackedArchive::unpack(ArchiveReader& reader, const QStringList& folders, qint64 largest,
                             const std::function<void()>& keep_alive) {
    while (const auto entry = reader.next()) {
        const QString name = checked_path(*entry);
        // The path check comes first, so one bad entry refuses the whole archive even when it lies
        // outside `folders`.
        if (entry->kind != ArchiveReader::Entry::Kind::file || !lies_under(name, folders)) continue;

        const auto require_written = [&](bool written) {
            if (!written) throw Error(QString("Не вдалося записати файл %1.").arg(path(name)));
        };
        QFile file(host_path(name));
        require_written(QDir().mkpath(QFileInfo(file).path()) && file.open(QIODevice::WriteOnly));
        qint64 size = 0;
        reader.read([&](QByteArrayView piece) {
            // Counts the bytes that really come out and stops before the piece is written. A file
            // of exactly `largest` bytes passes.
            if ((size += piece.size()) > largest) {
                throw Error(QString("Файл %1 в ньому більший за %2 МБ: такого файлу програма не робить.")
                                .arg(name)
                                .arg(largest >> 20));
            }
            require_written(file.write(piece.data(), piece.size()) == piece.size());
            keep_alive();
        });
        // Buffered bytes must be out before the time is set, as a later write would change it
        // again. A full disk may also show first here.
        require_written(file.flush());
        file.setFileTime(entry->modified, QFileDevice::FileModificationTime);
        files_ << name;
    }
    // An archive may hold one path twice: the later entry overwrites the earlier, and the name is
    // kept once.
    files_.removeDuplicates();
}

void clear_abandoned_unpacking(const Host& host) try {
    if (host.is_folder("ROB")) clear_abandoned(host, *unpacking_lock(host));
} catch (const Error&) {
    // Only litter stays.
}

QString UnpackedArchive::path(const QString& file) const {
    return "ROB\\" + QFileInfo(staging_->folder.path()).fileName() + '\\' + file;
}

QString UnpackedArchive::host_path(const QString& file) const {
    // unpack writes names in capitals, so the caller's letters are raised to match on a host that
    // tells case apart.
    return staging_->folder.filePath(file.toUpper().replace('\\', '/'));
}

}  // namespace kriostor
