/*
 * Resolves a host path whose names may differ in case from those on the disk. A match asks the
 * cached listings whether the path is absent, then tries the spelling given, and only then
 * corrects the folder by recursion and looks the last name up in its listing. The mutex guards the
 * listings.
 */
#include "platform/host/name_matcher.h"

namespace kriostor {

std::optional<FileStamp> NameMatcher::match(Files& files, QString& path) {
    if (is_known_absent(files, path)) return std::nullopt;
    if (const auto exact = files.stamp(path)) return exact;
    const qsizetype slash = path.lastIndexOf('/');
    if (slash <= 0) return std::nullopt;

    QString folder = path.left(slash);
    const QString name = path.mid(slash + 1);
    const auto folder_stamp = match(files, folder);
    const QString found =
        folder_stamp && folder_stamp->is_folder ? true_name(files, folder, *folder_stamp, name) : QString();
    path = folder + '/' + (found.isEmpty() ? name : found);
    return found.isEmpty() ? std::nullopt : files.stamp(path);
}

/// Most looks along the search path are misses. This answers one with a single question to the file system.
bool NameMatcher::is_known_absent(Files& files, const QString& path) {
    const std::lock_guard guard(mutex_);
    // Climbs to the nearest listed folder: for /d/a/x/y with only /d/a listed, it looks for X
    // there.
    for (qsizetype end = path.size(), slash = 0; end > 0 && (slash = path.lastIndexOf('/', end - 1)) > 0; end = slash) {
        const auto listing = listings_.constFind(path.left(slash));
        if (listing == listings_.constEnd()) continue;
        const QString name = path.mid(slash + 1, end - slash - 1).toUpper();
        return listing->stamp && !name.isEmpty() && !listing->by_capitals.contains(name) &&
               files.stamp(listing.key()) == listing->stamp;
    }
    return false;
}

QString NameMatcher::true_name(Files& files, const QString& folder, const FileStamp& stamp, const QString& name) {
    const std::lock_guard guard(mutex_);
    Listing& listing = listings_[folder];
    if (listing.stamp != stamp) {
        // Asked before the names are read, lest a young stamp grow old during a slow listing.
        const bool settled = is_settled(stamp);
        listing = {};
        for (const QString& entry : files.names_in(folder)) listing.by_capitals.insert(entry.toUpper(), entry);
        // Without a stamp the next look reads the folder again.
        if (settled) listing.stamp = stamp;
    }
    return listing.by_capitals.value(name.toUpper());
}

}  // namespace kriostor
