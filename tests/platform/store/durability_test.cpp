#include <QDirIterator>

#include "platform/store/journal.h"
#include "store_fixture.h"
#include "support/child_process.h"
#include "support/failing_files.h"

namespace kriostor {
namespace {

using Fault = FailingFiles::Fault;
constexpr Declared<ItemFields> THIRD{"THIRD"};

void change_rows(Transaction& change) {
    change.update(change[ITEM].first(), {{ITEM.count, 9}, {ITEM.note, QString(200, 'n')}});
    change.append(ITEM, {{ITEM.code, "new"}});
    change.append(LINE, {{LINE.code, "new"}, {LINE.photo, QByteArray(300, 'p')}});
    change.remove(change[THIRD].last());
}

/// A commit of the writer's own before the one that meets the fault, which then starts from what this session wrote,
/// the end of each table included.
void warm_up(Tables& tables) {
    Transaction change(tables);
    for (const TableRef& table : {TableRef(ITEM), TableRef(LINE), TableRef(THIRD)}) {
        change.update(change[table].first(), {{ITEM.count, 7}});
        change.append(table, {{ITEM.code, "warm"}});
    }
    change.commit();
}

void change_files(Transaction& change) {
    // Read as the commit writes it aside, from the file as it was before this commit replaces it.
    change.put_file("DATA23\\PUT.DBF", change.tables().host().host_path("DATA\\ITEM.DBF"));
    change.copy(ITEM, in_folder("DATA23\\DEEP", ITEM));
    change.set_column(ITEM, TextField("more", 3));
    change.append(LINE, {{LINE.code, "new"}});
    change.drop(THIRD);
    change.write_file("ROB\\MARK.TXT", "new");
}

struct Scene {
    Scene() {
        Tables tables(tree.host);
        Transaction change(tables);
        for (const TableRef& table : {TableRef(ITEM), TableRef(LINE), TableRef(THIRD)}) {
            change.create(table);
            change.append(table, {{ITEM.code, "old"}, {ITEM.note, "note"}});
        }
        change.write_file("ROB\\MARK.TXT", "old");
        change.commit();
    }

    /// Every byte of every file. A replaced file that a dead writer left behind is litter, not state.
    QMap<QString, QByteArray> files() const {
        QMap<QString, QByteArray> contents;
        QDirIterator entry(tree.drives(), QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (entry.hasNext()) {
            const QString path = entry.next();
            if (is_store_file(path) || path.endsWith(".old")) continue;
            contents[path.mid(tree.drives().size())] = entry.fileInfo().isDir() ? "" : tree.host.read_file(path);
        }
        return contents;
    }

    /// What a writer leaves beside the files it replaces, until the commit is finished.
    QStringList litter() const {
        QStringList found;
        QDirIterator entry(tree.drives(), QDir::Files, QDirIterator::Subdirectories);
        while (entry.hasNext()) {
            if (const QString path = entry.next(); path.endsWith(".old") || path.endsWith(".new")) found << path;
        }
        return found;
    }

    TempTree tree;
};

QString seen_by(Tables& tables) {
    QStringList cells;
    for (const TableRef& table : {TableRef(ITEM), TableRef(LINE), TableRef(THIRD), in_folder("DATA23\\DEEP", ITEM)}) {
        if (!tables.exists(table)) continue;
        cells << tables.path_of(table);
        for (const Row& row : tables[table]) {
            for (const Column& column : row.structure().columns()) cells << row[column.name].to_text();
        }
    }
    return cells.join('|');
}

struct Case {
    const char* name;
    void (*work)(Transaction&);
    Fault fault;
    /// Somebody removes the journal after the writer's first commit, while the writer keeps working.
    bool journal_removed = false;
};

class Durability : public testing::TestWithParam<Case> {
protected:
    static void run(Tables& tables) {
        Transaction change(tables);
        GetParam().work(change);
        change.commit();
    }

    /// The writer's commit before the one that meets the fault.
    static void warm_up_writer(Tables& writer) {
        warm_up(writer);
        if (GetParam().journal_removed) writer.host().remove_file(Journal::name);
    }

    struct Attempt {
        bool hit_the_fault;
        std::optional<bool> succeeded;  ///< a killed writer says nothing
    };

    static Attempt attempt(Tables& writer, FailingFiles& files, int step) {
        if (GetParam().fault == Fault::killed) {
            const int status = status_of(start_child([&] {
                Tables own(writer.host());
                warm_up_writer(own);
                files.arm(Fault::killed, step);
                run(own);
                return true;
            }));
            EXPECT_TRUE(status == 0 || WIFSIGNALED(status));
            return {status != 0};
        }
        files.arm(GetParam().fault, step);
        try {
            run(writer);
            return {files.disarm(), true};
        } catch (const Error&) {
            return {files.disarm(), false};
        }
    }
};

TEST_P(Durability, AFaultAtAnyStepLeavesTheWholeOldOrTheWholeNewState) {
    Scene model;
    Tables model_tables(model.tree.host);
    warm_up(model_tables);
    const auto old_state = std::pair(seen_by(model_tables), model.files());
    run(model_tables);
    const auto new_state = std::pair(seen_by(model_tables), model.files());

    int step = 1;
    for (;; ++step) {
        SCOPED_TRACE(step);
        Scene scene;
        Host host = scene.tree.other_pc();
        FailingFiles& files = FailingFiles::install(host);
        Tables writer(host);
        if (GetParam().fault != Fault::killed) warm_up_writer(writer);
        Tables watcher(scene.tree.host);
        seen_by(watcher);

        const auto [hit_the_fault, succeeded] = attempt(writer, files, step);
        if (!hit_the_fault) break;

        // A session that has the old state cached and one that starts now take turns at being the first to look.
        if (step % 2 == 0) Tables{scene.tree.host};
        const QString seen = seen_by(watcher);
        const bool is_new = succeeded.value_or(seen == new_state.first);
        ASSERT_EQ(seen, (is_new ? new_state : old_state).first);
        ASSERT_TRUE(scene.files() == (is_new ? new_state : old_state).second);
        ASSERT_EQ(seen_by(writer), seen);
        // Whoever opens the tree next finishes what a dead writer left, the old copies of a commit that stands too.
        if (GetParam().fault == Fault::killed) {
            Tables{scene.tree.host};
            ASSERT_EQ(scene.litter(), QStringList());
        }

        if (!is_new) run(writer);
        ASSERT_EQ(seen_by(watcher), new_state.first);
    }
    EXPECT_GT(step, 4);
}

INSTANTIATE_TEST_SUITE_P(, Durability,
                         testing::Values(Case{"RowsOneFailure", change_rows, Fault::once},
                                         Case{"RowsNetworkCut", change_rows, Fault::for_good},
                                         Case{"RowsFullDisk", change_rows, Fault::full_disk},
                                         Case{"RowsKilled", change_rows, Fault::killed},
                                         Case{"FilesOneFailure", change_files, Fault::once},
                                         Case{"FilesNetworkCut", change_files, Fault::for_good},
                                         Case{"FilesFullDisk", change_files, Fault::full_disk},
                                         Case{"FilesKilled", change_files, Fault::killed},
                                         Case{"RowsNetworkCutJournalRemoved", change_rows, Fault::for_good, true},
                                         Case{"RowsKilledJournalRemoved", change_rows, Fault::killed, true}),
                         [](const auto& info) { return info.param.name; });

TEST(Recovery, ARollbackThatIsItselfCutShortIsFinishedByTheNextSession) {
    for (int step = 1;; ++step) {
        Scene scene;
        const auto old_files = scene.files();
        Host host = scene.tree.other_pc();
        FailingFiles& files = FailingFiles::install(host);
        try {
            Tables writer(host);
            Transaction change(writer);
            change_files(change);
            files.arm(Fault::for_good, step);
            change.commit();
            break;
        } catch (const Error&) {
        }
        for (int second_step = 1; files.disarm(); ++second_step) {
            files.arm(Fault::for_good, second_step);
            try {
                Tables{host};
            } catch (const Error&) {
            }
        }
        ASSERT_TRUE(scene.files() == old_files) << step;
    }
}

}  // namespace
}  // namespace kriostor
