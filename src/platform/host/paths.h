#pragma once

// Windows paths as texts. Either slash separates; nothing here touches a disk.

#include <QString>

namespace kriostor {

/// "D:\X", "\\server\X" and "\X" are full, and so is "/x", a host path that lies on no drive.
bool is_full_path(QStringView path);
/// With one backslash between. An empty folder gives the name alone.
QString join_path(const QString& folder, const QString& name);
/// What follows the last separator.
QString file_name_of(const QString& path);
/// What precedes it, or "".
QString folder_of(const QString& path);
/// Without the dot, or "".
QString extension_of(const QString& path);
QString with_extension(const QString& path, const QString& extension);

}  // namespace kriostor
