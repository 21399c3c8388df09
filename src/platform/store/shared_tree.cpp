/*
 * Reads tables into cached snapshots and commits changes to them, in step with other sessions
 * through a lock file. A cached table is used while its file stamps and its version in the lock
 * file are unchanged. Reading from disk holds the gate shared and a commit holds it exclusively,
 * so neither sees the other half done. hold_writer() starts a turn, within which a table once
 * checked need not be checked again. commit() turns drafts into patches and file swaps, publishes
 * new versions, writes through the journal and then keeps the drafts as the new cache.
 */
#include "platform/store/shared_tree.h"

#include "platform/store/dbf/header.h"
#include "platform/store/table_file.h"

namespace kriostor {
namespace {

[[noreturn]] void throw_table_in_use(const QString& path) {
    throw InUse(QString("Таблиця %1 використовується іншим користувачем або вікном.").arg(path));
}

[[noreturn]] void throw_row_in_use() {
    throw InUse("Запис використовується іншим");
}

// Weaker than comparing whole stamps: a file rewritten in place at the same size still passes. Two
// missing files count as the same, which suits tables without memos.
bool same_file(const std::optional<FileStamp>& a, const std::optional<FileStamp>& b) {
    return a && b ? a->identity == b->identity && a->size == b->size : !a && !b;
}

}  // namespace

void throw_not_found(const QString& path) {
    throw Error(QString("Таблицю %1 не знайдено.").arg(path));
}

// Entering once finishes any commit that was cut short and sets settled_version_ before the first
// read.
SharedTree::SharedTree(const Host& host) : host_(host), locks_(std::make_shared<LockFile>(host)), journal_(host) {
    const Hold gate = enter();
}

Hold SharedTree::enter() {
    Hold gate = locks_->wait_for(LockFile::gate, LockKind::shared);
    if (journal_.is_unfinished()) {
        // The shared hold is let go before the exclusive one is asked for: two sessions that both
        // kept theirs would wait for each other for ever. After a recovery the caller gets the
        // exclusive hold.
        gate = {};
        gate = locks_->wait_for(LockFile::gate, LockKind::exclusive);
        journal_.recover();
    }
    settled_version_ = locks_->tree_version();
    return gate;
}

// The known host path is tried first. If it is empty, gone or fails, the path is searched for
// anew, so a file that now lies elsewhere is still found.
std::optional<FileStamp> SharedTree::stamp_of(const QString& path, const QString& host_path) const {
    if (!host_path.isEmpty()) {
        try {
            if (auto stamp = host_.files->stamp(host_path)) return stamp;
        } catch (const Error&) {
            // The search says whether the drive is gone.
        }
    }
    const auto found = host_.find(path);
    return found ? std::optional(found->stamp) : std::nullopt;
}

std::optional<FileStamp> SharedTree::memo_stamp_of(const dbf::Format& format, const QString& host_path) const {
    return format.memos ? stamp_of(dbf::memo_path(format.path, format.memos->kind()), host_path) : std::nullopt;
}

bool SharedTree::is_current(Cached& cached, const QString& key) {
    // Stamps come first because other programs change files without writing a version. The memo
    // file is checked apart, as it can change while the table's own file does not.
    if (!cached.snapshot || stamp_of(cached.snapshot->format().path, cached.host_path) != cached.stamp ||
        memo_stamp_of(cached.snapshot->format(), cached.memo_host_path) != cached.memo_stamp) {
        return false;
    }
    // Whoever writes a table's version writes the tree's too, and hold_writer() has read that in this turn.
    if (turn() != 0 && cached.version_seen_at == settled_version_) return true;
    if (locks_->version(key) != cached.version) return false;
    // Noted only within a turn; outside one, another session may commit at any moment.
    if (turn() != 0) cached.version_seen_at = settled_version_;
    return true;
}

std::shared_ptr<const Snapshot> SharedTree::read(const QString& path) {
    const QString key = key_of(path);
    Cached cached = cache_.value(key);
    // A second read in the same turn skips even the stamps, so a transaction keeps working on the
    // very snapshot that its drafts started from.
    if (turn() != 0 && cached.checked_in_turn == turn()) return cached.snapshot;
    if (!is_current(cached, key)) {
        forget_removed();
        cached = load(path, cached);
    }
    cached.checked_in_turn = turn();
    return cache_.insert(key, cached)->snapshot;
}

// Takes the gate but not the table's opening, so a table that another session uses exclusively is
// not refused here as it is in read().
Structure SharedTree::read_structure(const QString& path) {
    const Hold gate = enter();
    const auto found = host_.find(path);
    if (!found || found->stamp.is_folder) throw_not_found(path);
    const auto file = host_.files->open(found->host_path, Files::Mode::read);
    const auto read = [&](qint64 offset, qint64 count) { return file->read(offset, count); };
    return read_format(path, {file->size(), read}).structure;
}

void SharedTree::pass(const QString& path, bool backward, const std::function<bool(const Row&)>& visit) {
    const QString key = key_of(path);
    if (Cached cached = cache_.value(key); is_current(cached, key))
        return static_cast<void>(pass_over(cached.snapshot->records(), 1, backward, visit));

    // From here the table is read from disk and not cached. The gate is held until the last visit
    // returns, so commits of other sessions wait as long as `visit` takes.
    const Hold gate = enter();
    const Hold opening = use(path);
    const auto found = host_.find(path);
    if (!found || found->stamp.is_folder) throw_not_found(path);
    const auto file = host_.files->open(found->host_path, Files::Mode::read);
    const auto read = [&](qint64 offset, qint64 count) { return file->read(offset, count); };
    const auto read_memos = [&](const QString& memo_path) { return host_.read_file(memo_path); };
    pass_over_table(path, {file->size(), read, read_memos}, backward, visit);
}

SharedTree::Cached SharedTree::load(const QString& path, const Cached& earlier) {
    const Hold gate = enter();
    const Hold opening = use(path);
    const auto found = host_.find(path);
    if (!found || found->stamp.is_folder) throw_not_found(path);

    // Stamps are taken before the bytes, so a foreign write in between has the table read again.
    Cached cached{nullptr, locks_->version(key_of(path)), found->stamp};
    cached.version_seen_at = settled_version_;
    cached.host_path = found->host_path;
    const auto file = host_.files->open(found->host_path, Files::Mode::read);
    const auto read = [&](qint64 offset, qint64 count) { return file->read(offset, count); };
    const auto read_memos = [&](const QString& memo_path) {
        if (const auto memos = host_.find(memo_path)) {
            cached.memo_stamp = memos->stamp;
            cached.memo_host_path = memos->host_path;
        }
        return host_.read_file(memo_path);
    };
    // Record numbers are known to stand only when a commit of ours accounts for the change, and it swapped no file.
    const auto numbering = [&](int count) {
        // With version {contents 7, numbering 3} before and {9, 3} now, and 50 records grown to
        // 52, the old numbering token is kept. If the version is still {7, 3}, the file was
        // changed by something other than a commit, and a new token makes keeps_its_number()
        // compare fields instead.
        const bool stands = earlier.snapshot && earlier.version.contents != cached.version.contents &&
                            earlier.version.numbering == cached.version.numbering &&
                            earlier.stamp->identity == cached.stamp->identity &&
                            earlier.snapshot->records().count() <= count;
        return stands ? earlier.snapshot->format().numbering : unique_token();
    };
    const bool read_only = !host_.files->is_writable(found->host_path);
    cached.snapshot =
        std::make_shared<Snapshot>(read_table(path, {file->size(), read, read_memos, read_only, numbering}));
    cached.prologue = cached.snapshot->format().header.left(dbf::prologue_size);
    return cached;
}

/// Tables of unpacked archives come and go. Looking for them only as the cache grows keeps this cheap.
void SharedTree::forget_removed() {
    constexpr int growth = 32;
    // After a sweep that left 40 tables, the next one comes at 72.
    if (cache_.size() < cache_size_when_swept_ + growth) return;
    cache_.removeIf([&](const auto& entry) { return !host_.exists(entry.value().snapshot->format().path); });
    cache_size_when_swept_ = cache_.size();
}

Hold SharedTree::hold_writer() {
    Hold place_in_queue;
    // Sessions wait for the writer lock one at a time, behind the queue. One that already holds
    // the writer lock must not queue: the session at the head of the queue may be waiting for that
    // very lock.
    if (!locks_->holds(LockFile::writer)) place_in_queue = locks_->wait_for(LockFile::queue, LockKind::exclusive);
    Hold writer = locks_->wait_for(LockFile::writer, LockKind::exclusive);
    ++turn_;
    // lock_row() needs the writer lock, so what was learned about free rows holds for this turn
    // only.
    without_row_locks_.clear();
    // commit() publishes the tree version before it writes the journal, so a changed version is
    // the sign that there may be something to recover. The gate is let go at once; entering it is
    // what counts.
    if (locks_->tree_version() != settled_version_) const Hold gate = enter();
    return writer;
}

Writes SharedTree::writes_for(Changes& changes) {
    const std::map<QString, Draft> drafts = changes.drafts;
    // Tables without a stored base become whole files in `changes.files`, so this must come before
    // the swaps are gathered. The loop runs over a copy because put_table() is handed `changes`
    // itself.
    for (const auto& [key, draft] : drafts) {
        if (!draft.stored) changes.put_table(host_, draft.now->format().path, draft.now->records());
    }
    Writes writes;
    for (const auto& [key, file] : changes.files) writes.swaps.push_back(file);
    const QDate today = host_.today();
    for (const auto& [key, draft] : drafts) {
        if (!draft.stored) continue;
        const dbf::Format& format = draft.now->format();
        const Cached cached = cache_.value(key);
        const auto stamp = stamp_of(format.path, cached.host_path);
        const auto memo_stamp = memo_stamp_of(format, cached.memo_host_path);
        // Patches are offsets into the file that the draft was based on. If the cache has moved to
        // another snapshot, or the file is gone, replaced or of another size, they would land in
        // the wrong place, so nothing is written.
        if (cached.snapshot != draft.stored || !stamp || !same_file(stamp, cached.stamp) ||
            !same_file(memo_stamp, cached.memo_stamp)) {
            throw Error(QString("Файл %1 щойно змінила інша програма. Повторіть спробу.").arg(format.path));
        }
        const auto memos =
            memo_stamp ? std::optional<StoredFile>({cached.memo_host_path, memo_stamp->size}) : std::nullopt;
        // Unless somebody has written the file since, it holds what the cache does.
        const bool untouched = stamp == cached.stamp;
        writes.add_patch(draft,
                         {cached.host_path, stamp->size, untouched ? cached.prologue : QByteArray(),
                          untouched ? cached.end_mark_at : -1},
                         memos, today, untouched && cached.without_index);
    }
    // A table made and removed within one transaction leaves a removal with no file behind it.
    std::erase_if(writes.swaps, [&](const FileSwap& swap) { return swap.removes() && !host_.exists(swap.path); });
    return writes;
}

void SharedTree::commit(Changes changes) {
    if (changes.drafts.empty() && changes.files.empty()) return;
    // Kept before writes_for() gets to work on `changes`, as the drafts are needed again for the
    // cache.
    const std::map<QString, Draft> drafts = changes.drafts;
    const Hold gate = locks_->wait_for(LockFile::gate, LockKind::exclusive);
    const Writes writes = writes_for(changes);
    if (writes.patches.empty() && writes.swaps.empty()) return;

    // The files are about to change, so nothing checked earlier in this turn may be taken as
    // checked.
    ++turn_;
    const quint64 token = unique_token();
    // A table's numbering is as it was read under the writer lock, which this session has held since.
    std::map<QString, LockFile::Version> versions;
    for (const FilePatch& patch : writes.patches) {
        const QString key = key_of(patch.path);
        const auto cached = cache_.constFind(key);
        const bool known = cached != cache_.constEnd() && cached->snapshot && cached->checked_in_turn != 0;
        versions[key] = {token, known ? cached->version.numbering : locks_->version(key).numbering};
    }
    // Replaced files get a new numbering as well, since a record number may now mean another row.
    // Patched tables above keep theirs.
    for (const FileSwap& swap : writes.swaps) versions[key_of(swap.path)] = {token, token};
    // True when the last version settled here is this session's own commit. It must be worked out
    // before settled_version_ moves on below.
    const bool alone = own_version_ != 0 && settled_version_ == own_version_;
    // Versions go out before the files change. If the session stops in between, others merely read
    // a table again; the other way round, a changed file could stand under an old version.
    locks_->set_tree_version(token);
    versions = locks_->set_versions(versions, token);
    journal_.write(writes.patches, writes.swaps, alone);
    own_version_ = token;

    settled_version_ = token;
    for (const FileSwap& swap : writes.swaps) cache_.remove(key_of(swap.path));
    std::map<QString, QByteArray> prologues;
    for (const FilePatch& patch : writes.patches) {
        for (const Span& span : patch.spans) {
            // Only a span that covers exactly the prologue tells what the file now begins with.
            // Without one the cache gets an empty prologue, meaning not known.
            if (span.offset == 0 && span.bytes.size() == dbf::prologue_size) prologues[key_of(patch.path)] = span.bytes;
        }
    }
    for (const auto& [key, draft] : drafts) {
        const auto written = versions.find(key);
        const bool appended = draft.stored && draft.now->records().count() > draft.stored->records().count();
        keep_committed(draft.now, written == versions.end() ? std::nullopt : std::optional(written->second),
                       prologues[key], appended);
    }
}

void SharedTree::keep_committed(const std::shared_ptr<const Snapshot>& snapshot,
                                std::optional<LockFile::Version> version, const QByteArray& prologue, bool appended) {
    const dbf::Format& format = snapshot->format();
    const QString key = key_of(format.path);
    try {
        Cached cached = cache_.value(key);
        cached.snapshot = snapshot;
        cached.version = version ? *version : locks_->version(key);
        cached.version_seen_at = settled_version_;
        // The next read() checks the entry once more, even within this turn.
        cached.checked_in_turn = 0;
        cached.without_index = version.has_value();
        // A draft that wrote nothing leaves the file as it was.
        if (version) cached.prologue = prologue;
        if (cached.host_path.isEmpty()) {
            const auto found = host_.find(format.path);
            if (!found) return;
            cached.host_path = found->host_path;
        }
        cached.stamp = stamp_of(format.path, cached.host_path);
        cached.memo_stamp = memo_stamp_of(format, cached.memo_host_path);
        // Records that were added end in the mark, which the patch wrote after them.
        const qint64 end = format.header.size() + qint64{snapshot->records().count()} * format.record_size();
        // With a header of 97 bytes and 10 records of 20, `end` is 297. A file of 298 bytes then
        // has its mark at 297; at any other size, or when no record was added, the place is kept
        // as -1, not known.
        if (version) cached.end_mark_at = appended && cached.stamp && cached.stamp->size == end + 1 ? end : -1;
        if (cached.stamp) cache_.insert(key, cached);
    } catch (const Error&) {
        // The commit stands. What is cached has an older version, and will be read again.
    }
}

Hold SharedTree::use(const QString& path) {
    Hold hold = locks_->try_take(LockFile::opening_of(key_of(path)), LockKind::shared);
    if (!hold) throw_table_in_use(path);
    return hold;
}

Hold SharedTree::use_exclusively(const QString& path) {
    const QString key = key_of(path);
    // With these two, no other session is in the middle of changing or of reading the table.
    const Hold writer = hold_writer();
    const Hold gate = locks_->wait_for(LockFile::gate, LockKind::exclusive);
    const LockFile::Byte opening = LockFile::opening_of(key);
    // An opening that this session already holds, even a shared one, is refused like a foreign
    // one.
    Hold hold = locks_->holds(opening) ? Hold() : locks_->try_take(opening, LockKind::exclusive);
    if (!hold) throw_table_in_use(path);

    // A new version sends the others past their caches, to the lock.
    const LockFile::Version old = locks_->version(key);
    const LockFile::Version version{unique_token(), old.numbering};
    locks_->set_tree_version(version.contents);
    locks_->set_version(key, version);
    settled_version_ = version.contents;
    // No record has changed, so a cache that was up to date takes over the new version and need
    // not be read again. An outdated one keeps its old version and is reloaded.
    if (const auto cached = cache_.find(key); cached != cache_.end() && cached->version == old) {
        cached->version = version;
        cached->version_seen_at = settled_version_;
    }
    return hold;
}

bool SharedTree::holds(const QString& path) const {
    return locks_->holds(LockFile::opening_of(key_of(path)));
}

bool SharedTree::holds_exclusively(const QString& path) const {
    return locks_->holds_exclusively(LockFile::opening_of(key_of(path)));
}

Hold SharedTree::lock_row(const QString& path, int recno) {
    const QString key = key_of(path);
    // A transaction that found the row free must be over before the row counts as ours.
    const Hold writer = hold_writer();
    // The shared hold on the table's rows tells others that some row is locked, and the exclusive
    // one says which. All three live in one Hold and are released together; if one fails, those
    // already taken go with it.
    const auto holds = std::make_shared<std::array<Hold, 3>>();
    *holds = {use(path), locks_->try_take(LockFile::rows_of(key), LockKind::shared),
              locks_->try_take(LockFile::row_of(key, recno), LockKind::exclusive)};
    if (!(*holds)[1] || !(*holds)[2]) throw_row_in_use();
    return Hold([holds] { *holds = {}; });
}

void SharedTree::require_row_free(const QString& path, int recno) {
    const QString key = key_of(path);
    if (without_row_locks_.contains(key)) return;
    // Both holds are dropped at once, as they only ask, so the answer lasts only while the caller
    // has the writer lock. If no row of the table is locked, one question serves for all its rows
    // in this turn. If another session has row 7, the table's lock fails and rows are asked
    // singly: row 8 passes, row 7 throws.
    if (locks_->try_take(LockFile::rows_of(key), LockKind::exclusive)) {
        without_row_locks_.insert(key);
    } else if (!locks_->try_take(LockFile::row_of(key, recno), LockKind::exclusive)) {
        throw_row_in_use();
    }
}

}  // namespace kriostor
