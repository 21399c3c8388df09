#pragma once

#include <map>

#include "platform/store/hold.h"
#include "platform/store/journal.h"
#include "platform/store/snapshot.h"

namespace kriostor {

/// How a file is known to locks, caches and transactions: its plain path, blind to case.
inline QString key_of(const QString& plain_path) {
    return plain_path.toUpper();
}

/// What a put file will hold; empty for one that it removes.
QByteArray bytes_of(Files& files, const FileSwap& file);

/// A table as a transaction has changed it.
struct Draft {
    std::shared_ptr<Snapshot> now;
    std::shared_ptr<const Snapshot> stored;  ///< what is in the file; null when the file is to be written whole
    qint64 memo_size = 0;                    ///< when the draft began
};

/// All that a transaction will write. A copy is cheap, and is what an inner transaction falls back to.
struct Changes {
    /// Whether the file will exist; nothing when it is left as it is.
    std::optional<bool> will_exist(const QString& path) const;
    /// The table as put by put_file() or copy(), else null.
    std::shared_ptr<const Snapshot> read_put(const Host& host, const QString& path);

    void put(FileSwap file);
    /// Schedules a table's files to be written whole, and those of its predecessor to go.
    void put_table(const Host& host, const QString& path, const Records& records);
    void remove_table(const QString& path);

    // All by key. A draft prevails over a file.
    std::map<QString, Draft> drafts;
    std::map<QString, FileSwap> files;
    std::map<QString, std::shared_ptr<const Snapshot>> tables_in_files;
    std::vector<std::shared_ptr<Hold>> holds;
};

/// A stored file as just looked at: where it lies and how long it is.
struct StoredFile {
    QString host_path;
    qint64 size = 0;
    /// Its first bytes, when nobody has written it since they were read or written; else empty.
    QByteArray prologue;
    /// Where its end-of-file mark is known to lie, with the prologue; else -1.
    qint64 end_mark_at = -1;
};

/// The writes that bring the files to a transaction's state.
struct Writes {
    /// `without_index`: no index of another program's lies beside the table. Where `table` has its prologue, the
    /// stored records are what the file holds too.
    void add_patch(const Draft& draft, const StoredFile& table, const std::optional<StoredFile>& memos, QDate today,
                   bool without_index);

    std::vector<FilePatch> patches;
    std::vector<FileSwap> swaps;
};

}  // namespace kriostor
