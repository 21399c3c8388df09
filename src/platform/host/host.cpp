#include "platform/host/host.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>

#include "platform/host/name_matcher.h"
#include "platform/host/paths.h"
#include "platform/text/error.h"

namespace kriostor {
namespace {

#ifdef _WIN32
constexpr bool real_drives = true;
#else
constexpr bool real_drives = false;
#endif

bool has_drive(QStringView path) {
    return path.size() >= 2 && path[1] == ':';
}

/// A full path with single backslashes and without "." and "..", which cannot climb off the drive.
QString tidied(const QString& full) {
    const bool on_host = full.startsWith('/');
    const QString start = has_drive(full) ? full.left(2).toUpper() + '\\' : on_host ? "/" : "\\\\";
    QString rest = full.mid(has_drive(full) ? 2 : 0);
    QStringList names;
    for (const QString& name : rest.replace('/', '\\').split('\\', Qt::SkipEmptyParts)) {
        if (name == u"..") {
            if (!names.isEmpty()) names.removeLast();
        } else if (name != u".") {
            names << name;
        }
    }
    return start + names.join('\\');
}

/// What follows `folder` in `path`, if the path lies in it.
std::optional<QString> below(const QString& folder, const QString& path, QChar separator, Qt::CaseSensitivity cases) {
    if (folder.isEmpty() || !path.startsWith(folder, cases)) return std::nullopt;
    if (path.size() == folder.size() || folder.endsWith(separator)) return path.mid(folder.size());
    if (path[folder.size()] == separator) return path.mid(folder.size() + 1);
    return std::nullopt;
}

QRegularExpression mask_pattern(const QString& mask) {
    QString pattern = QRegularExpression::escape(mask == u"*.*" ? "*" : mask);
    pattern.replace("\\*", ".*").replace("\\?", ".");
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern), QRegularExpression::CaseInsensitiveOption);
}

/// Held by whoever writes a file aside, far beyond its end, so that writing is not in the way. A lock of the open file,
/// so that a write at work on another thread of this process is seen too, and closing another descriptor keeps it.
constexpr qint64 writing_byte = qint64(1) << 62;
constexpr qint64 day_ms = 24 * 3600 * 1000;

/// A file written aside whose writer is gone: a write at work holds the lock, and where the file system keeps no locks
/// across PCs, a write at work touches its file far more often than once a day. `now_ms` is by the file system's clock.
void remove_if_abandoned(Files& files, const QString& path, qint64 now_ms) {
    const std::optional<FileStamp> stamp = files.stamp(path);
    if (!stamp || stamp->is_folder) return;
    const qint64 touched_ms = std::max(stamp->modified_ns, stamp->touched_ns) / 1'000'000;
    if (now_ms - touched_ms < day_ms) return;
    if (!files.open(path, Files::Mode::update)->try_lock(writing_byte, LockKind::exclusive)) return;
    files.remove(path);
}

/// Only names that this program gives: a user's file, or another program's, in a folder written into stays.
const QRegularExpression& aside_name() {
    static const QRegularExpression name(R"(\A.+\.[0-9a-f]{8}\.kriostor\.tmp\z)");
    return name;
}

/// `now` is the PC's clock, `created` the fresh aside's stamp by the clock of the file system that holds the folder:
/// the earlier of the two, lest a PC whose clock runs ahead take another PC's write at work for an old one.
void clear_abandoned_asides(Files& files, const QString& folder, const QDateTime& now, const QString& created) {
    const std::optional<FileStamp> fresh = files.stamp(created);
    if (!fresh) return;
    const qint64 now_ms = std::min<qint64>(now.toMSecsSinceEpoch(), fresh->modified_ns / 1'000'000);
    for (const QString& name : files.names_in(folder)) {
        if (!name.contains(aside_name())) continue;
        try {
            remove_if_abandoned(files, folder + '/' + name, now_ms);
        } catch (const Error&) {
            // Only litter stays.
        }
    }
}

Host::Aside open_aside(Files& files, const QString& target, const QDateTime& now) {
    const quint32 mark = QRandomGenerator::system()->generate();
    Host::Aside aside{target + '.' + QString("%1").arg(mark, 8, 16, QChar('0')) + ".kriostor.tmp"};
    aside.file = files.open(aside.host_path, Files::Mode::update_or_create);
    try {
        // A fresh name: nobody else can hold it.
        aside.file->try_lock(writing_byte, LockKind::exclusive);
    } catch (const Error&) {
        // Where the file system takes no locks, the age alone keeps the file from being cleared away.
    }
    try {
        clear_abandoned_asides(files, folder_of(target), now, aside.host_path);
    } catch (const Error&) {
        // Litter is no reason to fail the write.
    }
    return aside;
}

void replace_file(Files& files, const QDateTime& now, const QString& target, const std::function<void(File&)>& fill) {
    Host::Aside aside = open_aside(files, target, now);
    try {
        fill(*aside.file);
        aside.file->flush();
        aside.file.reset();
        files.rename(aside.host_path, target);
    } catch (const Error& failure) {
        aside.file.reset();
        try {
            files.remove(aside.host_path);
        } catch (const Error&) {
            // The first failure is the one to tell.
        }
        throw Error(failure.message().replace(aside.host_path, target));
    }
    files.flush_folder(folder_of(target));
}

}  // namespace

Host::Host(QString drives, QString root)
    : clock([] { return QDateTime::currentDateTime(); }),
      machine_name(QSysInfo::machineHostName().section(' ', 0, 0).toUpper()),
      files(system_files()),
      drives_(QDir(drives).absolutePath()),
      root_(tidied(is_full_path(root) ? root : "D:\\" + root)),
      names_(std::make_shared<NameMatcher>()) {}

Host Host::from_environment(const QString& program_file) {
    const auto setting = [](const char* name, const QString& usual) {
        return qEnvironmentVariableIsEmpty(name) ? usual : qEnvironmentVariable(name);
    };
    Host host(setting("KRIOSTOR_DRIVES", QDir::home().filePath("Kriostor")), setting("KRIOSTOR_ROOT", "D:\\QX"));
    const QFileInfo folder(QFileInfo(program_file).absolutePath());
    if (folder.fileName().compare("SOFT", Qt::CaseInsensitive) == 0) {
        host.root_ = tidied(host.windows_path(folder.absolutePath()));
    }
    return host;
}

QString Host::drive_folder(QChar letter) const {
    return real_drives ? letter.toUpper() + QString(":/") : drives_ + '/' + letter.toUpper();
}

QString Host::full_path(const QString& path) const {
    const QString given = path.trimmed();
    if (!is_full_path(given)) return tidied(join_path(root_, given));
    const bool from_top_of_drive = given.startsWith('\\') && !given.startsWith(u"\\\\");
    if (from_top_of_drive) return tidied((has_drive(root_) ? root_.left(2) : "/") + given);
    return tidied(given);
}

QString Host::plain_path(const QString& path) const {
    const QString full = full_path(path);
    return below(root_, full, '\\', Qt::CaseInsensitive).value_or(full);
}

QString Host::unmatched_host_path(const QString& full) const {
    QString path = QString(full).replace('\\', '/');
    if (real_drives || !has_drive(full)) return path;
    return path.size() == 3 ? drive_folder(full[0]) : path.replace(0, 2, drive_folder(full[0]));
}

bool Host::is_reachable(const QString& full) const {
    return has_drive(full) ? drive_ready(full[0]) : real_drives || full.startsWith('/');
}

QString Host::host_path(const QString& path) const {
    const QString full = full_path(path);
    if (!is_reachable(full)) throw Error(QString("Диск %1 не готовий.").arg(has_drive(full) ? full.left(2) : full));
    QString matched = unmatched_host_path(full);
    names_->match(*files, matched);
    return matched;
}

QString Host::windows_path(const QString& host_path) const {
    const QFileInfo file(host_path);
    const QString path = QDir::cleanPath(file.absoluteFilePath());
    if (real_drives) return QDir::toNativeSeparators(path);

    // Of several drives that lead to the file, the one that it was reached through wins, and then the nearest.
    std::optional<QString> best;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const auto on_drive = [letter](QString rest) { return QChar(letter) + (":\\" + rest.replace('/', '\\')); };
        QString folder = drive_folder(QChar(letter));
        names_->match(*files, folder);
        if (const auto rest = below(folder, path, '/', Qt::CaseSensitive)) return on_drive(*rest);
        const auto rest = below(QFileInfo(folder).canonicalFilePath(), path, '/', Qt::CaseSensitive);
        if (rest && (!best || on_drive(*rest).size() < best->size())) best = on_drive(*rest);
    }
    return best.value_or(path);
}

bool Host::drive_ready(QChar letter) const {
    if (letter.toUpper() < 'A' || letter.toUpper() > 'Z') return false;
    try {
        QString folder = drive_folder(letter);
        const auto stamp = names_->match(*files, folder);
        return stamp && stamp->is_folder;
    } catch (const Error&) {
        return false;  // a share whose server is off, or an empty tray
    }
}

void Host::provide_drive(QChar letter) const {
    if (!real_drives && !drive_ready(letter)) files->make_folder(drive_folder(letter));
}

std::optional<FoundFile> Host::find(const QString& path) const {
    const QString full = full_path(path);
    if (has_drive(full) ? !full[0].isLetter() : !is_reachable(full)) return std::nullopt;
    QString matched = unmatched_host_path(full);
    try {
        if (const auto stamp = names_->match(*files, matched)) return FoundFile{matched, *stamp};
    } catch (const Error&) {
        if (is_reachable(full)) throw;
    }
    return std::nullopt;
}

bool Host::exists(const QString& path) const {
    return find(path).has_value();
}

bool Host::is_folder(const QString& path) const {
    const auto found = find(path);
    return found && found->stamp.is_folder;
}

QStringList Host::names_in(const QString& folder, const QString& mask, bool folders) const {
    const auto found = find(folder);
    if (!found || !found->stamp.is_folder) return {};
    const QRegularExpression pattern = mask_pattern(mask);
    QStringList names = files->names_in(found->host_path).filter(pattern);
    names.removeIf([&](const QString& name) {
        const auto stamp = files->stamp(found->host_path + '/' + name);
        return !stamp || stamp->is_folder != folders;
    });
    names.sort(Qt::CaseInsensitive);
    return names;
}

QStringList Host::files_in(const QString& folder, const QString& mask) const {
    return names_in(folder, mask, false);
}

QStringList Host::folders_in(const QString& folder, const QString& mask) const {
    return names_in(folder, mask, true);
}

void Host::make_folder(const QString& path) const {
    files->make_folder(host_path(path));
}

QByteArray Host::read_file(const QString& path) const {
    return files->open(host_path(path), Files::Mode::read)->read_all();
}

void Host::write_file(const QString& path, const QByteArray& bytes) const {
    replace_file(*files, now(), host_path(path), [&](File& file) { file.write(0, bytes); });
}

void Host::fill_file(const QString& path, const std::function<void(File&)>& fill) const {
    replace_file(*files, now(), host_path(path), fill);
}

Host::Aside Host::begin_aside(const QString& path) const {
    return open_aside(*files, host_path(path), now());
}

void Host::copy_file(const QString& from, const QString& to) const {
    constexpr qint64 portion = 1 << 20;
    const QString source_path = host_path(from);
    const auto source = files->open(source_path, Files::Mode::read);
    const auto stamp = files->stamp(source_path);
    replace_file(*files, now(), host_path(to), [&](File& file) {
        for (qint64 done = 0, size = source->size(); done < size; done += portion) {
            file.write(done, source->read(done, std::min(portion, size - done)));
        }
        if (stamp) file.set_modified(modification_time(*stamp));
    });
}

void Host::remove_file(const QString& path) const {
    files->remove(host_path(path));
}

void Host::remove_folder(const QString& path) const {
    const std::function<void(const QString&)> remove = [&](const QString& entry) {
        if (const QFileInfo facts(entry); facts.isDir() && !facts.isSymLink()) {
            for (const QString& name : files->names_in(entry)) remove(entry + '/' + name);
        }
        files->remove(entry);
    };
    // An empty setting must not cost the whole tree, or a whole drive.
    const QString full = full_path(path);
    if (below(full, root_, '\\', Qt::CaseInsensitive) || file_name_of(full).isEmpty()) {
        throw Error(QString("Папку %1 вилучати не можна.").arg(full));
    }
    remove(host_path(path));
}

}  // namespace kriostor
