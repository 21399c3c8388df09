/*
 * Reads, writes, locks and renames files and folders on disk behind the File and Files interfaces.
 * The native and std::filesystem calls report a std::error_code, which check() turns into an Error
 * with a Ukrainian message naming the path. Qt calls that tell only success or failure reach the
 * same check() through require(). Two outcomes are answers and not errors: a lock that is busy
 * gives false, and a file that does not exist gives no stamp.
 */
#include "platform/host/files.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/text/error.h"

namespace kriostor {
namespace {

namespace fs = std::filesystem;

// Wide characters on Windows, so that a Ukrainian name does not depend on the code page; UTF-8
// elsewhere.
fs::path::string_type native_string(const QString& path) {
#ifdef _WIN32
    return path.toStdWString();
#else
    return path.toStdString();
#endif
}

fs::path native_path(const QString& path) {
    return native_string(path);
}

// Comparing with std::errc also matches the equivalent codes of the system category, so one list
// serves both errno values and Windows codes. Whatever is not listed gets the system's own text.
QString reason(std::error_code error) {
    if (error == std::errc::no_space_on_device) return "на диску немає місця";
    if (error == std::errc::no_such_file_or_directory) return "немає такого файлу або папки";
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted) return "немає доступу";
    if (error == std::errc::read_only_file_system) return "диск захищено від запису";
    if (error == std::errc::io_error) return "помилка диска або мережі";
    return QString::fromLocal8Bit(error.message());
}

// `action` is an infinitive that continues "Не вдалося", as in "Не вдалося вилучити a.dbf: немає
// доступу." The three arguments go in at one pass, so a path that itself contains "%3" stays as it
// is.
void check(std::error_code error, const char* action, const QString& path) {
    if (error) throw Error(QString("Не вдалося %1 %2: %3.").arg(action, path, reason(error)));
}

/// A long read is shared among a few threads. Reading a table that the system has cached is mostly the system copying
/// it and giving the buffer its pages, and both go faster on several cores.
std::error_code read_in_parts(int descriptor, std::int64_t offset, char* bytes, std::int64_t count, std::int64_t& got) {
    constexpr std::int64_t least_part = std::int64_t{16} << 20;
    constexpr std::int64_t most_parts = 4;
    constexpr std::int64_t page = 4096;
    // Below 32 MiB this gives one part and no thread is started; 40 MiB gives two parts, and from
    // 64 MiB on it is four.
    const std::int64_t parts = std::clamp<std::int64_t>(count / least_part, 1, most_parts);
    if (parts == 1) return native::read_at(descriptor, offset, bytes, count, got);

    // Rounded up to whole pages, so that parts start at multiples of 4096 from the beginning of
    // the buffer: 40 MiB in two parts is 20 MiB each.
    const std::int64_t each = (count / parts + page - 1) / page * page;
    std::vector<std::error_code> errors(parts);
    std::vector<std::int64_t> done(parts), wanted(parts);
    const auto read_part = [&](std::int64_t part) {
        const std::int64_t from = part * each;
        wanted[part] = std::max<std::int64_t>(0, std::min(each, count - from));
        errors[part] = native::read_at(descriptor, offset + from, bytes + from, wanted[part], done[part]);
    };
    {
        // The inner block ends by joining these threads; `errors` and `done` may be read only
        // after it.
        std::vector<std::jthread> threads;
        for (std::int64_t part = 1; part < parts; ++part) {
            try {
                threads.emplace_back(read_part, part);
            } catch (const std::system_error&) {
                // When the system gives no more threads, the calling thread reads this part
                // itself, so the read gets slower but does not fail.
                read_part(part);
            }
        }
        read_part(0);
    }
    got = 0;
    // Goes in file order, because only bytes without a gap count: after a short part, what later
    // parts read or failed at is ignored.
    for (std::int64_t part = 0; part < parts; ++part) {
        if (errors[part]) return errors[part];
        got += done[part];
        // The file ends within this part, should it have been cut short meanwhile.
        if (done[part] < wanted[part]) break;
    }
    return {};
}

class SystemFile : public File {
public:
    SystemFile(const QString& path, Files::Mode mode) : file_(path) {
        // Mode::update needs a file that exists; other modes than read and update create it when
        // it is missing. Unbuffered keeps QFile from holding data that the native calls on the
        // same handle would not see.
        QIODevice::OpenMode flags = mode == Files::Mode::read ? QIODevice::ReadOnly : QIODevice::ReadWrite;
        if (mode == Files::Mode::update) flags |= QIODevice::ExistingOnly;
        require(file_.open(flags | QIODevice::Unbuffered), "відкрити файл");
    }

    qint64 size() override { return file_.size(); }

    QByteArray read(qint64 offset, qint64 count) override {
        QByteArray bytes(count, Qt::Uninitialized);
        native::expect_filling(bytes.data(), count);
        std::int64_t got = 0;
        check(read_in_parts(file_.handle(), offset, bytes.data(), count, got), "прочитати файл", file_.fileName());
        // A read that reaches the end of the file returns fewer bytes than asked, without an
        // error.
        bytes.truncate(got);
        return bytes;
    }

    void write(qint64 offset, QByteArrayView bytes) override {
        check(native::write_at(file_.handle(), offset, bytes.data(), bytes.size()), "записати файл", file_.fileName());
    }

    void resize(qint64 size) override { require(file_.resize(size), "записати файл"); }

    void set_modified(const QDateTime& moment) override {
        require(file_.setFileTime(moment, QFile::FileModificationTime), "записати файл");
    }

    void flush() override { check(native::flush(file_.handle()), "записати файл", file_.fileName()); }

    bool try_lock(qint64 offset, LockKind kind) override {
        const std::error_code error = native::lock(file_.handle(), offset, kind);
        if (error == std::errc::device_or_resource_busy) return false;
        check(error, "заблокувати файл", file_.fileName());
        return true;
    }

    void unlock(qint64 offset) noexcept override { native::unlock(file_.handle(), offset); }

private:
    void require(bool succeeded, const char* action) const {
        if (succeeded) return;
        // A zero errno would make an error code that counts as success, and check() would let the
        // failure pass; EIO stands in for it.
        const std::error_code error(errno != 0 ? errno : EIO, std::generic_category());
        check(error, action, file_.fileName());
    }

    QFile file_;
};

class SystemFiles : public Files {
public:
    std::unique_ptr<File> open(const QString& path, Mode mode) override {
        return std::make_unique<SystemFile>(path, mode);
    }

    std::optional<FileStamp> stamp(const QString& path) override {
        FileStamp stamp;
        const std::error_code error = native::stamp(native_string(path).c_str(), stamp);
        if (error == std::errc::no_such_file_or_directory) return std::nullopt;
        check(error, "знайти", path);
        return stamp;
    }

    bool is_writable(const QString& path) override {
        // A file marked read-only is so for the administrator too.
        const QFileInfo file(path);
        return file.isWritable() &&
               file.permissions().testAnyFlags(QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther);
    }

    QStringList names_in(const QString& folder) override {
        QStringList names;
        std::error_code error;
        for (fs::directory_iterator entry(native_path(folder), error); !error && entry != end(entry);
             entry.increment(error)) {
            // Subfolders are listed too, in no particular order.
            names << QString::fromUtf8(entry->path().filename().u8string().c_str());
        }
        // A failure midway also ends the loop, so this check keeps a partial list from being
        // returned as whole.
        check(error, "прочитати папку", folder);
        return names;
    }

    void rename(const QString& from, const QString& to) override {
        std::error_code error;
        // Replaces a file that is already at `to`.
        fs::rename(native_path(from), native_path(to), error);
        check(error, "замінити файл", to);
    }

    void remove(const QString& path) override {
        std::error_code error;
        // A path that does not exist is no error here.
        fs::remove(native_path(path), error);
        check(error, "вилучити", path);
    }

    void make_folder(const QString& path) override {
        std::error_code error;
        fs::create_directories(native_path(path), error);
        check(error, "створити папку", path);
    }

    void flush_folder(const QString& folder) override {
        check(native::flush_folder(native_path(folder)), "записати папку", folder);
    }
};

}  // namespace

std::shared_ptr<Files> system_files() {
    return std::make_shared<SystemFiles>();
}

// A file time in whole seconds cannot tell apart two writes within one second, so it has to be
// older. At an age of 1000 ms, a time ending in .400 s is settled and one ending in .000 is not. A
// time in the future gives a negative age and is not settled.
bool is_settled(const FileStamp& stamp) {
    const bool counts_whole_seconds = stamp.modified_ns % 1'000'000'000 == 0;
    const qint64 age_ms = QDateTime::currentMSecsSinceEpoch() - stamp.modified_ns / 1'000'000;
    return age_ms > (counts_whole_seconds ? 2500 : 25);
}

}  // namespace kriostor
