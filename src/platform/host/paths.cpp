/*
 * Splits and joins path texts around one position, the start of the last name, which the name,
 * folder and extension functions all derive from.
 */
#include "platform/host/paths.h"

namespace kriostor {
namespace {

bool is_separator(QChar letter) {
    return letter == '\\' || letter == '/';
}

qsizetype name_start(const QString& path) {
    // Walks back to a separator or a drive's colon: "D:X" stops at 2, leaving "X".
    qsizetype start = path.size();
    while (start > 0 && !is_separator(path[start - 1]) && !(start == 2 && path[1] == ':')) --start;
    return start;
}

qsizetype stem_end(const QString& path) {
    const qsizetype dot = path.lastIndexOf('.');
    // A dot in a folder's name does not count: "a.b\c" has no extension, so the stem ends at the
    // text's end.
    return dot >= name_start(path) ? dot : path.size();
}

}  // namespace

bool is_full_path(QStringView path) {
    return (!path.isEmpty() && is_separator(path[0])) || (path.size() >= 2 && path[1] == ':');
}

QString join_path(const QString& folder, const QString& name) {
    return folder.isEmpty() || is_separator(folder.back()) ? folder + name : folder + '\\' + name;
}

QString file_name_of(const QString& path) {
    return path.mid(name_start(path));
}

QString folder_of(const QString& path) {
    const qsizetype start = name_start(path);
    // The separator is dropped unless it is the whole folder: "A\B" gives "A", but "\X" gives "\".
    return path.left(start > 1 && is_separator(path[start - 1]) ? start - 1 : start);
}

QString extension_of(const QString& path) {
    return path.mid(stem_end(path) + 1);
}

QString with_extension(const QString& path, const QString& extension) {
    return path.left(stem_end(path)) + '.' + extension;
}

}  // namespace kriostor
