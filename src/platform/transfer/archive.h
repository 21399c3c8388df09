#pragma once

// Archives of the folder tree. Files are named, inside an archive and here, by their paths from the root.

#include <QTemporaryDir>

#include "platform/host/dialogs.h"
#include "platform/host/host.h"
#include "platform/transfer/zip.h"

namespace kriostor {

/// Writes a ZIP archive, whatever its extension, of `contents`: folders ("DATA\", "ALLDAT") with all that is in them,
/// files, and masks ("DATA\SPER.*"). What does not exist is left out; when nothing does, that is an Error.
/// The archive takes its name once it is whole and checked, so a failure leaves any earlier file of that name as it
/// was. Call it under Tables::hold_still when other sessions may be at work.
void pack_archive(const Host& host, Dialogs& dialogs, const QString& archive, const QStringList& contents,
                  const QString& password = {});

/// The files of a ZIP or RAR archive, unpacked into a folder of their own that goes when this object and the last
/// keeper() do. Nothing else is touched; to restore them all or none:
///
///     for (const QString& file : unpacked.files()) change.put_file(file, unpacked.host_path(file), unpacked.keeper());
class UnpackedArchive {
public:
    /// No table of the program grows to this; a file beyond it is refused.
    static constexpr qint64 largest_file = qint64(1) << 30;

    /// Takes only what lies under `folders`, file by file, so that memory holds one piece at a time. Throws Error
    /// for a damaged archive, a wrong password, an archive with nothing under those folders, one that holds a link
    /// or a path leading elsewhere, and one with a file longer than `largest`, as soon as that shows.
    UnpackedArchive(const Host& host, Dialogs& dialogs, const QString& archive, const QStringList& folders,
                    const QString& password = {}, qint64 largest = largest_file);

    /// "DATA\ORD.DBF" and the like, in capitals.
    const QStringList& files() const { return files_; }
    /// Where such a file, or a folder of them, now lies: a path that Tables can open.
    QString path(const QString& file) const;
    QString host_path(const QString& file) const;
    /// Keeps the folder, for a transaction that copies from it when it commits.
    std::shared_ptr<const void> keeper() const { return staging_; }

private:
    struct Staging {
        Staging(std::unique_ptr<File> lock, const QString& pattern) : unpacking(std::move(lock)), folder(pattern) {}

        std::unique_ptr<File> unpacking;  ///< held shared while the folder is in use
        QTemporaryDir folder;
    };

    void unpack(ArchiveReader& reader, const QStringList& folders, qint64 largest,
                const std::function<void()>& keep_alive);

    std::shared_ptr<Staging> staging_;
    QStringList files_;
};

/// Removes the folders in ROB that unpackings killed half way left behind, unless an unpacking is at work now on
/// this PC or another.
void clear_abandoned_unpacking(const Host& host);

}  // namespace kriostor
