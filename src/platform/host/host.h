#pragma once

#include <QDateTime>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/host/files.h"

namespace kriostor {

class NameMatcher;

struct FoundFile {
    QString host_path;
    FileStamp stamp;
};

/// The PC that a session runs on: its drives, its clock and its name.
///
/// Everywhere else a path is a Windows path, either full ("D:\Archive\") or relative to the root ("ROB\Stop.TXT"),
/// and blind to case. Only this class turns one into a host path.
class Host {
public:
    /// `drives` is the host folder that holds a folder or a link per drive letter; `root` is the folder tree.
    explicit Host(QString drives, QString root = "D:\\QX");
    /// The root is the folder above SOFT when the program lies there, else KRIOSTOR_ROOT; the drives are in
    /// KRIOSTOR_DRIVES.
    static Host from_environment(const QString& program_file);

    const QString& root() const { return root_; }
    /// Names that exist are matched blind to case, the rest kept as given. Throws Error when the drive is not ready.
    QString host_path(const QString& path) const;
    /// The way back, for a path that the user picked in a file dialog. One that lies on no drive stays as it
    /// is: a path that begins with "/" is accepted everywhere.
    QString windows_path(const QString& host_path) const;
    /// The one spelling of a path, but for case: without "." and "..", and relative when it lies under the root.
    QString plain_path(const QString& path) const;

    bool drive_ready(QChar letter) const;
    /// Makes a drive's folder where drives are only folders. For the local disk of a new installation.
    void provide_drive(QChar letter) const;
    /// False as well when the drive is not ready.
    bool exists(const QString& path) const;
    bool is_folder(const QString& path) const;
    /// The file or folder, if it exists.
    std::optional<FoundFile> find(const QString& path) const;
    /// Names, sorted, of the files or folders in `folder` that match a mask such as "*.ZIP".
    QStringList files_in(const QString& folder, const QString& mask = "*") const;
    QStringList folders_in(const QString& folder, const QString& mask = "*") const;

    // These throw Error.
    void make_folder(const QString& path) const;
    QByteArray read_file(const QString& path) const;
    /// Writes aside and renames, so that nobody sees half a file.
    void write_file(const QString& path, const QByteArray& bytes) const;
    /// The same for a file that `fill` writes, from its start, a piece at a time.
    void fill_file(const QString& path, const std::function<void(File&)>& fill) const;
    /// The same for a copy, which keeps the modification time.
    void copy_file(const QString& from, const QString& to) const;
    /// A new file beside one to be replaced, for what writes it by other means before renaming it over that one. It
    /// counts as being written while `file` is open; files aside that nobody writes any longer, which a write killed
    /// half way leaves, are cleared from the folder whenever another is begun there.
    struct Aside {
        QString host_path;
        std::unique_ptr<File> file;
    };
    Aside begin_aside(const QString& path) const;
    /// A missing file is no error.
    void remove_file(const QString& path) const;
    /// With all that is in it; a link is removed, not followed. A missing folder is no error.
    void remove_folder(const QString& path) const;

    QDateTime now() const { return clock(); }
    QDate today() const { return now().date(); }

    std::function<QDateTime()> clock;  ///< tests stop it
    QString machine_name;              ///< in capitals, up to the first blank
    std::shared_ptr<Files> files;      ///< all file access passes here, so that tests can fail its Nth call

private:
    QString drive_folder(QChar letter) const;
    QString full_path(const QString& path) const;
    QString unmatched_host_path(const QString& full) const;
    bool is_reachable(const QString& full) const;
    QStringList names_in(const QString& folder, const QString& mask, bool folders) const;

    QString drives_;
    QString root_;
    std::shared_ptr<NameMatcher> names_;
};

}  // namespace kriostor
