/*
 * Checks what sessions, processes and PCs may do to the same tables at once: commits that must not
 * be lost, exclusive use, row locks, waiting writers and replaced files. A lock is a Hold object
 * and lasts as long as its scope, so the braces in these tests mark where it is let go. Child
 * processes open their own Tables and report through their exit status, where 0 means true.
 */
#include "platform/store/lock_file.h"
#include "store_fixture.h"
#include "support/child_process.h"
#include "support/files_over.h"

namespace kriostor {
namespace {

using Sharing = StoreTest;

TEST_F(Sharing, EightProcessesLoseNoMovementAndAReaderSeesNoHalfCommit) {
    constexpr int processes = 8, movements = 50;
    std::vector<pid_t> children;
    for (int process = 0; process < processes; ++process) {
        children.push_back(start_child([&] {
            Tables own(other_host);
            for (int movement = 0; movement < movements; ++movement) {
                Transaction change(own);
                // The count is read after the transaction has been opened. Read before it, two
                // processes could add 1 to the same number and one movement would be lost.
                change.save(item(own, "a").add(ITEM.count, 1));
                change.append(LINE, {{LINE.note, "рух"}});
                change.commit();
            }
            return true;
        }));
    }
    // Whichever table is read second must know of every commit that the first one does.
    children.push_back(start_child([&] {
        Tables own(other_host);
        alarm(120);
        for (int lines = 0; lines < processes * movements;) {
            // A commit adds 1 to the count and one line, so what is read second can't be behind.
            // If the count shows 10 movements and then 12 lines are found, the next count must
            // show at least 12.
            const int moved = item(own, "a")[ITEM.count] - 1;
            if (moved < lines) return false;
            lines = own[LINE].size();
            if (lines < moved || (lines > 0 && own[LINE].last()[LINE.note] != "рух")) return false;
        }
        return true;
    }));
    for (const pid_t child : children) EXPECT_EQ(status_of(child), 0);
    EXPECT_EQ(item(tables, "a")[ITEM.count], 1 + processes * movements);
    EXPECT_EQ(tables[LINE].size(), processes * movements);
}

TEST_F(Sharing, AnyOpenRulesOutAnExclusiveOne) {
    // A table that was merely read holds nothing, so it doesn't stand in the way of the exclusive
    // use below.
    const Table only_read = other[ITEM];
    for (Tables* holder : {&other, &tables}) {
        const Hold open = holder->use(ITEM);
        EXPECT_THROW((void)tables.use_exclusively(ITEM), InUse);
        EXPECT_THROW(Transaction(tables).pack(ITEM), InUse);
    }
    {
        const Hold exclusive = tables.use_exclusively(ITEM);
        EXPECT_THROW((void)tables.use_exclusively(ITEM), InUse);
        EXPECT_THROW((void)other.use(ITEM), InUse);
        EXPECT_THROW(other[ITEM], InUse);
        EXPECT_THROW(other.remove(only_read.first()), InUse);
        // The holder itself may still commit, and its commit doesn't end the exclusive use, as the
        // next line checks.
        commit(tables, [](Transaction& change) { change.clear(ITEM); });
        EXPECT_THROW(other[ITEM], InUse);
    }
    EXPECT_TRUE(other[ITEM].empty());
}

TEST_F(Sharing, ALockedRowIsSavedOnlyByItsHolder) {
    Row theirs = item(other, "a").set(ITEM.count, 7);
    {
        const Hold lock = tables.lock(item(tables, "a"));
        EXPECT_THROW((void)other.lock(theirs), InUse);
        EXPECT_THROW(other.save(theirs), InUse);
        EXPECT_THROW(other.remove(theirs), InUse);
        other.save(item(other, "b").set(ITEM.count, 8));
        tables.save(item(tables, "a").set(ITEM.name, "моя"));
        EXPECT_THROW(other.save(theirs), InUse);
    }
    // The same row is accepted once the lock is gone, though its holder has changed the name in
    // the meantime.
    other.save(theirs);
    EXPECT_EQ(summary(tables[ITEM]), "a7 b8 c3");
}

TEST_F(Sharing, AWaitingWriterGivesUpWhileReadersGoOn) {
    other.set_patience(std::chrono::milliseconds(20));
    {
        const Hold still = tables.hold_still();
        commit(tables, [](Transaction& change) { change.append(LINE); });
        // Opening a transaction already takes the writer's turn, so the constructor throws after
        // the 20 ms of patience. Reading needs no turn and shows the new line.
        EXPECT_THAT([&] { Transaction{other}; }, ThrowsErrorWith("Інший комп'ютер"));
        EXPECT_EQ(other[LINE].size(), 1);
    }
    EXPECT_NO_THROW(Transaction{other});
}

TEST_F(Sharing, LocksDieWithTheirProcess) {
    const int status = status_of(start_child([&] {
        Tables own(other_host);
        const Hold exclusive = own.use_exclusively(ITEM);
        const Transaction open(own);
        // SIGKILL runs no destructors, so neither lock is released by the code that took it. The
        // pack below needs the writer's turn as well as sole use of ITEM, and so proves both locks
        // gone.
        return raise(SIGKILL) == 0;
    }));
    ASSERT_TRUE(WIFSIGNALED(status));
    commit(tables, [](Transaction& change) { change.pack(ITEM); });
}

/// A file system that tells files apart by their names alone, as some shares do.
class WithoutIdentities : public FilesOver {
public:
    using FilesOver::FilesOver;

    std::optional<FileStamp> stamp(const QString& path) override {
        auto stamp = real_->stamp(path);
        if (stamp) stamp->identity = 0;
        return stamp;
    }
};

/// A table whose versions the lock file keeps in the same place as ITEM's, and whose name sorts after it.
TableRef sharing_versions_with_item() {
    const TempTree scratch;
    const auto probe = std::make_shared<LockFile>(scratch.host);
    const LockFile::Version marked{1, 2};
    probe->set_version("DATA\\ITEM.DBF", marked);
    // Paths are tried until one that was never set reads back ITEM's version, which means that
    // both fall in the same place. The lock file is in a scratch tree, so the test's own versions
    // stay untouched.
    for (int number = 0;; ++number) {
        const QString path = QString("DATA\\X%1.DBF").arg(number);
        if (probe->version(path) == marked) return TableRef(path);
    }
}

TEST_F(Sharing, ARowOfAReplacedTableIsNotSavedOverAnotherWhenAPatchedOneSharesItsVersions) {
    const TableRef patched = sharing_versions_with_item();
    commit(tables, [&](Transaction& change) { change.create(patched, TableRef(ITEM).columns()); });
    Host blind_host = tree.other_pc("PC3");
    blind_host.files = std::make_shared<WithoutIdentities>(blind_host.files);
    Tables blind(blind_host);
    Row first = item(blind, "a");

    // The same rows in another order, and so under other numbers, with a change to the other table in one commit.
    commit(tables, [&](Transaction& change) {
        // Row a moves from record 1 to record 3. If the blind session took its old row for a
        // current one, the count 9 would land in record 1, which is now c.
        WorkTable reversed("ITEM", TableRef(ITEM).columns());
        for (const char* code : {"c", "b", "a"}) reversed.append_copy(item(tables, code));
        change.store(ITEM, reversed);
        change.append(patched, {{ITEM.code, "x"}});
    });
    EXPECT_THAT([&] { blind.save(first.set(ITEM.count, 9)); }, ThrowsErrorWith("ITEM.DBF"));
    EXPECT_EQ(summary(blind[ITEM]), "c3 b2 a1");
    // The session that committed goes on with both tables as they are.
    tables.save(item(tables, "a").set(ITEM.count, 9));
    commit(tables, [&](Transaction& change) { change.append(patched, {{ITEM.code, "y"}}); });
    EXPECT_EQ(summary(blind[ITEM]), "c3 b2 a9");
    EXPECT_EQ(summary(blind[patched]), "x0 y0");
}

}  // namespace
}  // namespace kriostor
