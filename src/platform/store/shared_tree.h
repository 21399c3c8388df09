#pragma once

#include <QHash>
#include <QSet>

#include "platform/store/changes.h"
#include "platform/store/lock_file.h"

namespace kriostor {

/// The committed state of the folder tree: it reads tables whole and keeps them, and writes commits. It knows plain
/// paths only.
class SharedTree {
public:
    explicit SharedTree(const Host& host);

    /// Runs `look`, which may be run twice, on files that no commit is half way through.
    template <class Look>
    auto between_commits(Look look) {
        // The version moves before any file does, so if it is the same afterwards, nothing moved meanwhile. Under the
        // writer lock nobody else can move it, and hold_writer() has settled the tree.
        auto seen = look();
        if (turn() != 0 || locks_->tree_version() == settled_version_) return seen;
        const Hold gate = enter();
        return look();
    }

    std::shared_ptr<const Snapshot> read(const QString& path);
    Structure read_structure(const QString& path);
    /// The live rows as committed, from the cache when it is current and else a piece of the file at a time; see
    /// Tables::pass.
    void pass(const QString& path, bool backward, const std::function<bool(const Row&)>& visit);

    Hold hold_writer();
    /// Nonzero, and the same, for as long as no other session can have committed; else 0.
    quint64 turn() const { return locks_->holds(LockFile::writer) ? turn_ : 0; }
    /// The caller holds the writer lock.
    void commit(Changes changes);

    Hold use(const QString& path);
    Hold use_exclusively(const QString& path);
    bool holds(const QString& path) const;
    bool holds_exclusively(const QString& path) const;
    Hold lock_row(const QString& path, int recno);
    /// Throws InUse when another session has locked the row. The caller holds the writer lock.
    void require_row_free(const QString& path, int recno);

    void set_patience(std::chrono::milliseconds patience) { locks_->patience = patience; }

private:
    struct Cached {
        std::shared_ptr<const Snapshot> snapshot;
        LockFile::Version version;
        std::optional<FileStamp> stamp;
        std::optional<FileStamp> memo_stamp;
        quint64 checked_in_turn = 0;
        /// The tree's version when `version` was last seen in the lock file: while the tree's stands, so does it.
        quint64 version_seen_at = 0;
        // Where the files were found, so that they are looked at again without a search.
        QString host_path;
        QString memo_host_path;
        /// Our commit removed any index of another program's, and nobody has written the file since.
        bool without_index = false;
        /// The file's first bytes as read or written with `snapshot`; empty where they are not known.
        QByteArray prologue;
        /// Where the file's end-of-file mark lies, when our commit wrote it there; else -1.
        qint64 end_mark_at = -1;
    };

    /// Takes the gate for reading, after rolling back what a dead writer left.
    Hold enter();
    std::optional<FileStamp> stamp_of(const QString& path, const QString& host_path = {}) const;
    std::optional<FileStamp> memo_stamp_of(const dbf::Format& format, const QString& host_path) const;
    bool is_current(Cached& cached, const QString& key);
    Cached load(const QString& path, const Cached& earlier);
    void forget_removed();
    Writes writes_for(Changes& changes);
    void keep_committed(const std::shared_ptr<const Snapshot>& snapshot, std::optional<LockFile::Version> version,
                        const QByteArray& prologue, bool appended);

    const Host& host_;
    std::shared_ptr<LockFile> locks_;
    Journal journal_;
    quint64 settled_version_ = 0;
    quint64 turn_ = 0;
    quint64 own_version_ = 0;          ///< of this session's last commit
    QSet<QString> without_row_locks_;  ///< in this turn
    QHash<QString, Cached> cache_;
    qsizetype cache_size_when_swept_ = 0;
};

[[noreturn]] void throw_not_found(const QString& path);

}  // namespace kriostor
