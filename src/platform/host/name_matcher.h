#pragma once

#include <QHash>
#include <mutex>

#include "platform/host/files.h"

namespace kriostor {

/// Finds files blind to case on a file system that is not. A folder's names are kept while its stamp stands.
class NameMatcher {
public:
    /// Corrects the case of those names in the host path that exist, and gives the stamp when all do.
    std::optional<FileStamp> match(Files& files, QString& path);

private:
    struct Listing {
        std::optional<FileStamp> stamp;
        QHash<QString, QString> by_capitals;
    };

    bool is_known_absent(Files& files, const QString& path);
    QString true_name(Files& files, const QString& folder, const FileStamp& stamp, const QString& name);

    std::mutex mutex_;
    QHash<QString, Listing> listings_;
};

}  // namespace kriostor
