#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QStringList>
#include <memory>
#include <optional>

#include "platform/host/native.h"

namespace kriostor {

/// An open file, without a buffer. Closing it ends its locks.
class File {
public:
    virtual ~File() = default;

    virtual qint64 size() = 0;
    /// Fewer bytes only where the file ends. `count` bytes are allocated first.
    virtual QByteArray read(qint64 offset, qint64 count) = 0;
    virtual void write(qint64 offset, QByteArrayView bytes) = 0;
    virtual void resize(qint64 size) = 0;
    virtual void set_modified(const QDateTime& moment) = 0;
    /// Returns when what was written is on the disk.
    virtual void flush() = 0;

    /// Locks one byte, which may lie beyond the end and must not be locked through this File already.
    /// False when another open file, of this process or any other, is in the way.
    virtual bool try_lock(qint64 offset, LockKind kind) = 0;
    virtual void unlock(qint64 offset) noexcept = 0;

    QByteArray read_all() { return read(0, size()); }
};

/// The file system, by host paths. Failures throw Error and name the file.
class Files {
public:
    enum class Mode { read, update, update_or_create };

    virtual ~Files() = default;

    virtual std::unique_ptr<File> open(const QString& path, Mode mode) = 0;
    /// Nothing when there is no such file or folder.
    virtual std::optional<FileStamp> stamp(const QString& path) = 0;
    virtual bool is_writable(const QString& path) = 0;
    virtual QStringList names_in(const QString& folder) = 0;

    /// Replaces `to`, if there is one, in one step.
    virtual void rename(const QString& from, const QString& to) = 0;
    /// A file or an empty folder. A missing one is no error.
    virtual void remove(const QString& path) = 0;
    /// With the folders above it.
    virtual void make_folder(const QString& path) = 0;
    /// Makes the folder's new and renamed entries durable.
    virtual void flush_folder(const QString& folder) = 0;
};

std::shared_ptr<Files> system_files();

/// Whether a folder's stamp, as just taken, will differ after any change to its entries. A folder may change twice
/// within one tick of its file system's clock, so a young stamp proves nothing.
bool is_settled(const FileStamp& stamp);

inline QDateTime modification_time(const FileStamp& stamp) {
    return QDateTime::fromMSecsSinceEpoch(stamp.modified_ns / 1'000'000);
}

}  // namespace kriostor
