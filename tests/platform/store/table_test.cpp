/*
 * Checks how a session reads tables: snapshots, searches, indexes, passes over long files and the
 * choice of the folder that a table is taken from. Most tests commit through one session and
 * compare it with the other, which has to notice the change in the files. A Table is a fixed state
 * that later commits leave alone, while session[...] gives the state of the moment, so it matters
 * which of the two a test keeps. Within an open transaction its own session already sees the
 * uncommitted changes.
 */
#include <filesystem>
#include <random>

#include "store_fixture.h"

namespace kriostor {
namespace {

using Reading = StoreTest;
static_assert(std::ranges::forward_range<Table>);

TEST_F(Reading, ATableStaysAsItWasAndHidesDeletedRows) {
    const Table before = tables[ITEM];
    commit(tables, [&](Transaction& change) {
        change.remove(before.last());
        change.update(before.first(), {{ITEM.count, 7}, {ITEM.note, "нове"}});
    });
    // The old snapshot must still give the old values, the memo included, after the commit has
    // changed the files beneath it.
    const Table after = other[ITEM];
    EXPECT_EQ(summary(before), "a1 b2 c3");
    EXPECT_EQ(before.first()[ITEM.note], "");
    EXPECT_EQ(summary(after), "a7 b2");
    EXPECT_EQ(summary(after.rows_with_deleted()), "a7 b2 c3");
    EXPECT_EQ(after.size(), 2);
    // Row c keeps record number 3 but is marked as deleted, so last() steps back to 2. at() goes
    // by record number: it returns the deleted row for 3 and an empty row past the end.
    EXPECT_EQ(after.last().recno(), 2);
    EXPECT_TRUE(after.at(3).is_deleted());
    EXPECT_FALSE(after.at(4));
}

TEST_F(Reading, FindComparesAsTheColumnStores) {
    commit(tables, [](Transaction& change) {
        change.append(ITEM,
                      {{ITEM.code, " Я"}, {ITEM.price, 1.5_d}, {ITEM.day, QDate(2024, 2, 29)}, {ITEM.done, true}});
    });
    // The number is the record expected first, with 0 for no match. Trailing blanks don't count,
    // while leading blanks and case do. The key 1.501 is not rounded to the stored 1.50, and a
    // text sought in a number column finds nothing instead of throwing. An empty key matches all
    // rows, so the first one is returned.
    const std::vector<std::pair<FieldValues, int>> cases = {
        {{{ITEM.code, " Я  "}}, 4},
        {{{ITEM.code, "Я"}}, 0},
        {{{ITEM.code, " я"}}, 0},
        {{{ITEM.price, 1.50_d}}, 4},
        {{{ITEM.price, 1.501_d}}, 0},
        {{{ITEM.count, "х"}}, 0},
        {{{ITEM.day, QDate(2024, 2, 29)}, {ITEM.done, true}}, 4},
        {{{ITEM.day, QDate()}, {ITEM.count, 2}}, 2},
        {{}, 1},
    };
    for (const auto& [key, recno] : cases) {
        // Read through before the hash is built, then from it.
        const std::vector<Row> once = other[ITEM].find_all_once(key);
        EXPECT_EQ(once.empty() ? 0 : once.front().recno(), recno) << testing::PrintToString(key);
        EXPECT_EQ(other[ITEM].find(key).recno(), recno) << testing::PrintToString(key);
        EXPECT_EQ(summary(other[ITEM].find_all_once(key)), summary(once));
    }
}

TEST_F(Reading, IndexesAndTagsAgreeWithAScanInEveryState) {
    // The generator keeps its default seed, so a failure comes back with the same steps on the
    // next run.
    std::minstd_rand random;
    const std::vector<SortKey> keys = {descending(ITEM.count)};
    // A plain scan and a sort of the rows serve as the model for the search without an index, the
    // search with one, and the record numbers of the sorted order. The counts 0 to 4 cover all
    // that the random rows get.
    const auto check = [&](const Table& table) {
        std::vector<Row> rows = table.rows();
        for (int count = 0; count < 5; ++count) {
            auto scanned = rows | std::views::filter([=](const Row& row) { return row[ITEM.count] == count; });
            const auto expected = summary(std::vector(scanned.begin(), scanned.end()));
            ASSERT_EQ(summary(table.find_all_once({{ITEM.count, count}})), expected);
            ASSERT_EQ(summary(table.find_all(ITEM.count, count)), expected);
        }
        sort_rows(rows, keys);
        std::vector<int> order;
        for (const Row& row : rows) order.push_back(row.recno());
        ASSERT_EQ(*table.order(keys), order);
    };
    std::vector<Table> states;
    for (int round = 0; round < 60; ++round) {
        Transaction change(tables);
        // Four steps make two appends, one update and one removal. The row is picked by record
        // number, from 1 up to the count with deleted records, so it may already be deleted.
        for (int step = 0; step < (round == 30 ? 200 : 4); ++step) {
            const Row row = change[ITEM].at(random() % change[ITEM].record_count() + 1);
            const FieldValues values = {{ITEM.count, random() % 5}, {ITEM.code, QString::number(random() % 9999)}};
            if (step % 2 == 0) change.append(ITEM, values);
            if (step % 4 == 1) change.update(row, values);
            if (step % 4 == 3) change.remove(row);
        }
        // The state is taken inside the transaction, and in every third round that transaction
        // then ends without a commit. A snapshot has to outlive that too.
        check(states.emplace_back(change[ITEM]));
        if (round % 3 != 0) change.commit();
    }
    // Checking the old states again shows that later rounds have not changed the rows or the
    // orders of earlier ones.
    for (const Table& state : states) check(state);
    EXPECT_EQ(summary(other[ITEM]), summary(tables[ITEM]));
}

TEST_F(Reading, ChangesAllOverALongTableReachTheFile) {
    commit(tables, [](Transaction& change) {
        for (int row = 0; row < 16'384; ++row) change.append(LINE);
    });
    commit(tables, [](Transaction& change) {
        // These records lie on both sides of the borders between blocks of 64, and at both ends of
        // the table. The six ones and the appended 10 make the 16 expected below; all other counts
        // are 0.
        for (const int recno : {1, 64, 65, 8192, 8193, 16'384})
            change.update(change[LINE].at(recno), {{LINE.count, 1}});
        change.append(LINE, {{LINE.count, 10}});
    });
    EXPECT_EQ(total(other[LINE], LINE.count), 16);
}

TEST_F(Reading, ATableJustReadTakesChangesInAnyBlockAndKeepsItsOldRows) {
    // 100 records: one whole block and a part of the next.
    commit(tables, [](Transaction& change) {
        for (int row = 1; row <= 100; ++row) change.append(LINE, {{LINE.count, row}});
    });
    // Record 64 is the last of the first block. The row is taken before the commit that sets its
    // count to 0, and must go on showing 64.
    const Row kept = other[LINE].at(64);
    commit(other, [](Transaction& change) {
        change.update(change[LINE].at(64), {{LINE.count, 0}});
        change.remove(change[LINE].at(1));
        change.append(LINE, {{LINE.count, 1000}});
    });
    EXPECT_EQ(kept[LINE.count], 64);
    // The sum of 1 to 100 is 5050; record 1 goes, record 64 drops to 0 and 1000 is added, which
    // makes 5985.
    const int expected = 100 * 101 / 2 - 1 - 64 + 1000;
    for (Tables* session : {&other, &tables}) {
        EXPECT_EQ((*session)[LINE].size(), 100);
        EXPECT_EQ((*session)[LINE].record_count(), 101);
        EXPECT_EQ(total((*session)[LINE], LINE.count), expected);
    }
}

TEST_F(Reading, APassGoesOverTheLiveRowsAsTheyStandPieceByPiece) {
    // Longer than a piece of the file, with deleted rows at both ends of the pieces.
    constexpr int count = 70'000;
    commit(tables, [](Transaction& change) {
        for (int row = 1; row <= count; ++row) change.append(LINE, {{LINE.count, row}});
    });
    commit(tables, [](Transaction& change) {
        // A piece is 32'768 records long, so two of these are the last of the first piece and the
        // first of the second.
        for (const int recno : {1, 32'768, 32'769, count}) change.remove(change[LINE].at(recno));
    });
    const auto passed = [](Tables& session, bool backward, int wanted) {
        std::vector<std::pair<int, int>> seen;
        session.pass(
            LINE,
            [&](const Row& row) {
                seen.emplace_back(row.recno(), row[LINE.count]);
                // The pass stops when its callback returns false. With wanted equal to count it
                // runs to the end, as four rows are deleted.
                return std::ssize(seen) < wanted;
            },
            backward ? Tables::Order::from_last : Tables::Order::stored);
        return seen;
    };
    for (Tables* session : {&other, &tables}) {
        const auto forward = passed(*session, false, count);
        ASSERT_EQ(forward.size(), count - 4);
        EXPECT_TRUE(std::ranges::all_of(forward, [](const auto& seen) { return seen.first == seen.second; }));
        EXPECT_EQ(forward.front().first, 2);
        // Record 1 is missing, so index n holds record n + 2 up to 32'767; the next row skips the
        // two deleted records and is 32'770.
        EXPECT_EQ(forward[32'765].first, 32'767);
        EXPECT_EQ(forward[32'766].first, 32'770);
        EXPECT_EQ(passed(*session, true, 2), (std::vector<std::pair<int, int>>{{69'999, 69'999}, {69'998, 69'998}}));
    }

    Transaction change(tables);
    change.remove(change[LINE].at(69'999));
    change.append(LINE, {{LINE.count, 7}});
    // The session with the open transaction sees its own changes: 70'001 is new, and 69'999 is
    // gone along with 70'000. The other session still gets the committed rows.
    EXPECT_EQ(passed(tables, true, 2), (std::vector<std::pair<int, int>>{{70'001, 7}, {69'998, 69'998}}));
    EXPECT_EQ(passed(other, true, 1), (std::vector<std::pair<int, int>>{{69'999, 69'999}}));
}

TEST_F(Reading, APassSeesOneStateOfTheTableWhileAnotherPcChangesIt) {
    // Over two pieces of the file: the other PC tries its change where the second piece is about to be read.
    constexpr int count = 40'000;
    commit(tables, [](Transaction& change) {
        for (int row = 1; row <= count; ++row) change.append(LINE, {{LINE.count, row}});
    });
    tables.set_patience(std::chrono::milliseconds(20));
    other.set_patience(std::chrono::milliseconds(20));
    const auto remove_last = [](Transaction& change) { change.remove(change[LINE].last()); };
    const std::vector<std::pair<const char*, std::function<void(Transaction&)>>> changes = {
        {"appends", [](Transaction& change) { change.append(LINE); }},
        {"deletes", remove_last},
        {"packs",
         [&](Transaction& change) {
             remove_last(change);
             change.pack(LINE);
         }},
    };
    const auto state = [&] { return std::pair(other[LINE].last().recno(), other[LINE].size()); };
    for (const auto& [what, work] : changes) {
        // Read from its file, the table is held still until the pass ends; from the cache, it is changed at once and
        // the pass goes on over the rows as they were.
        for (const bool cached : {false, true}) {
            SCOPED_TRACE(std::string(what) + (cached ? " cached" : " from the file"));
            // Besides giving the numbers to compare with, this reads the table into the other
            // session's cache, which the cached turn relies on.
            const auto before = state();
            // The same bytes are written again, so the content stays but the file counts as
            // changed, and the pass can't use the cache.
            if (!cached) tree.host.write_file("DATA\\LINE.DBF", tree.host.read_file("DATA\\LINE.DBF"));
            int seen = 0;
            int last = 0;
            bool changed = false;
            other.pass(LINE, [&](const Row& row) {
                EXPECT_GT(row.recno(), last);
                last = row.recno();
                // This is the last row of the first piece. The three changes touch only the end of
                // the table, so the first 32'768 records stay live and the count equals the record
                // number.
                if (++seen == 32'768) {
                    if (cached) {
                        commit(tables, work);
                        changed = true;
                    } else {
                        EXPECT_THROW(commit(tables, work), InUse);
                    }
                }
                return true;
            });
            EXPECT_EQ(seen, before.second);
            EXPECT_EQ(last, before.first);
            // The pass has ended and let the table go, so the change that was refused must now
            // succeed.
            if (!changed) commit(tables, work);
            EXPECT_NE(state(), before);
        }
    }
}

TEST_F(Reading, APassFromTheLastCrossesPiecesOfDeletedRows) {
    constexpr int count = 40'000;
    commit(tables, [](Transaction& change) {
        for (int row = 1; row <= count; ++row) change.append(LINE, {{LINE.count, row}});
    });
    commit(tables, [](Transaction& change) {
        const Table lines = change[LINE];
        // The second piece, from record 32'769 on, is left without a live row. A backward pass
        // must not take that for the end, but go on into the first piece.
        for (int recno = 32'769; recno <= count; ++recno) change.remove(lines.at(recno));
    });
    for (Tables* session : {&other, &tables}) {
        Row found;
        session->pass(
            LINE,
            [&](const Row& row) {
                found = row;
                return false;
            },
            Tables::Order::from_last);
        EXPECT_EQ(found.recno(), 32'768);
        EXPECT_EQ(found[LINE.count], 32'768);
    }
}

TEST_F(Reading, APassGivesWhatAReadGivesOfAnyFile) {
    commit(tables, [](Transaction& change) {
        for (const Row& row : change[ITEM]) change.update(row, {{ITEM.note, "примітка " + row[ITEM.code]}});
    });
    const QByteArray table = tree.host.read_file("DATA\\ITEM.DBF");
    const QByteArray memos = tree.host.read_file("DATA\\ITEM.FPT");
    // Gives either the rows as text or the error's message, so a pass and a read must agree on
    // failures too. The session is new each time, so nothing comes from a cache. Memos are read
    // inside the try, since a cut memo file may fail only there.
    const auto outcome = [&](const std::function<std::vector<Row>(Tables&)>& read) {
        const Host pc = tree.other_pc();
        Tables fresh(pc);
        try {
            QStringList seen;
            for (const Row& row : read(fresh)) seen << summary(std::vector{row}) + " " + row[ITEM.note];
            return seen.join(", ");
        } catch (const Error& error) {
            return error.message();
        }
    };
    const auto passed = [](Tables::Order order) {
        return [=](Tables& session) {
            std::vector<Row> rows;
            session.pass(
                ITEM, [&](const Row& row) { return rows.push_back(row), true; }, order);
            if (order == Tables::Order::from_last) std::ranges::reverse(rows);
            return rows;
        };
    };
    QByteArray more = table;
    // Byte 4 is the lowest byte of the record count in a DBF header. It goes from 3 to 4, while
    // the file still holds three records.
    more[4] = static_cast<char>(more[4] + 1);
    const std::vector<std::pair<const char*, std::function<void()>>> files = {
        {"sound", [] {}},
        {"memos gone", [&] { tree.host.remove_file("DATA\\ITEM.FPT"); }},
        {"memos cut", [&] { tree.host.write_file("DATA\\ITEM.FPT", memos.left(memos.size() / 2)); }},
        {"a record more in the header", [&] { tree.host.write_file("DATA\\ITEM.DBF", more); }},
        {"last record cut", [&] { tree.host.write_file("DATA\\ITEM.DBF", table.chopped(5)); }},
        {"only deleted rows", [&] { commit(tables, [](Transaction& change) { change.remove_all(ITEM, {}); }); }},
        {"empty", [&] { commit(tables, [](Transaction& change) { change.pack(ITEM); }); }},
    };
    for (const auto& [what, spoil] : files) {
        SCOPED_TRACE(what);
        spoil();
        const QString read = outcome([](Tables& session) { return session[ITEM].rows(); });
        EXPECT_EQ(outcome(passed(Tables::Order::stored)), read);
        EXPECT_EQ(outcome(passed(Tables::Order::from_last)), read);
        // One outcome is checked against a fixed text, as otherwise equal errors throughout would
        // pass.
        if (std::string_view(what) == "sound") {
            EXPECT_EQ(read, "a1 примітка a, b2 примітка b, c3 примітка c");
        }
        // The deleted rows stay for the next case, whose pack turns them into an empty table.
        // After the other cases the sound files are put back.
        if (std::string_view(what) != "only deleted rows") {
            tree.host.write_file("DATA\\ITEM.DBF", table);
            tree.host.write_file("DATA\\ITEM.FPT", memos);
        }
    }
}

TEST_F(Reading, APassOverADamagedOrHeldTableFailsAsReadingIt) {
    const auto pass = [](Tables& session) { return [&] { session.pass(ITEM, [](const Row&) { return true; }); }; };
    {
        const Hold exclusive = other.use_exclusively(ITEM);
        EXPECT_THROW(pass(tables)(), InUse);
    }
    const QByteArray sound = tree.host.read_file("DATA\\ITEM.DBF");
    tree.host.write_file("DATA\\ITEM.DBF", sound.chopped(40));
    EXPECT_THAT(pass(tables), ThrowsErrorWith("Файл DATA\\ITEM.DBF пошкоджено"));
    tree.host.remove_file("DATA\\ITEM.DBF");
    EXPECT_THAT(pass(tables), ThrowsErrorWith("не знайдено"));
}

TEST_F(Reading, TablesAreFoundAlongTheSearchPathAndMadeAtHome) {
    constexpr Declared<ItemFields> shared{"SHARED", Home::alldat};
    constexpr Declared<ItemFields> current{"ITEM", Home::data};
    EXPECT_EQ(tables.path_of(shared), "ALLDAT\\SHARED.DBF");
    EXPECT_THAT([&] { tables[shared]; }, ThrowsErrorWith("SHARED.DBF"));

    // Plain ITEM is now looked for in DATA23 and is not found in DATA, while the table declared
    // with Home::data still is. A full path is reduced to its folder and name, in capitals.
    tables.set_data_folder("DATA23");
    EXPECT_FALSE(tables.exists(ITEM));
    EXPECT_EQ(tables[current].size(), 3);
    EXPECT_EQ(tables.path_of(TableRef("d:\\qx\\DATA\\item")), "DATA\\ITEM.DBF");

    commit(other, [](Transaction& change) { change.copy(LINE, TableRef("SOFT\\ITEM")); });
    EXPECT_EQ(tables.path_of(ITEM), "SOFT\\ITEM.DBF");
}

/// As if the folders had stood untouched for an hour, so that any change to one shows in its stamp.
void settle(const Host& host, std::initializer_list<const char*> folders) {
    for (const char* folder : folders) {
        std::filesystem::last_write_time(host.host_path(folder).toStdString(),
                                         std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    }
}

TEST_F(Reading, APlaceFoundInOneTransactionStandsOnlyTillAFileComesOrGoes) {
    const auto place_in_a_transaction = [&](Tables& session) {
        Transaction change(session);
        const QString path = session.path_of(ITEM);
        change.update(change[ITEM].first(), {{ITEM.count, change[ITEM].first()[ITEM.count] + 1}});
        change.commit();
        return path;
    };
    settle(tree.host, {"", "DATA"});
    EXPECT_EQ(place_in_a_transaction(tables), "DATA\\ITEM.DBF");
    EXPECT_EQ(place_in_a_transaction(tables), "DATA\\ITEM.DBF");

    // SOFT comes before DATA on the search path.
    commit(other, [](Transaction& change) { change.copy(ITEM, TableRef("SOFT\\ITEM")); });
    settle(tree.host, {"", "SOFT", "DATA"});
    EXPECT_EQ(place_in_a_transaction(tables), "SOFT\\ITEM.DBF");
    commit(tables, [](Transaction& change) { change.drop(TableRef("SOFT\\ITEM")); });
    EXPECT_EQ(place_in_a_transaction(tables), "DATA\\ITEM.DBF");
    settle(tree.host, {"", "SOFT", "DATA"});
    {
        // The copy counts inside its own transaction only. Without a commit the place must fall
        // back to DATA, though the session has just found the table in SOFT.
        Transaction dropped(tables);
        dropped.copy(ITEM, TableRef("SOFT\\ITEM"));
        EXPECT_EQ(tables.path_of(ITEM), "SOFT\\ITEM.DBF");
    }
    EXPECT_EQ(place_in_a_transaction(tables), "DATA\\ITEM.DBF");
    // Four of the five calls raised the count in DATA, from 1 to 5. The third raised the copy in
    // SOFT, which was dropped afterwards.
    EXPECT_EQ(summary(other[ITEM]), "a5 b2 c3");
}

TEST_F(Reading, ATableThatAnotherProgramPutsEarlierOnThePathTakesTheNextSave) {
    const auto put_into_soft = [&] {
        for (const char* extension : {"DBF", "FPT"}) {
            tree.host.copy_file(QString("DATA\\ITEM.") + extension, QString("SOFT\\ITEM.") + extension);
        }
    };
    const auto count_a = [&](int count) {
        // The row is looked up inside the transaction, so the search and the save have to agree on
        // the file that is now first on the path.
        commit(tables, [&](Transaction& change) { change.update(item(tables, "a"), {{ITEM.count, count}}); });
        return tables.path_of(ITEM);
    };
    settle(tree.host, {"", "DATA"});
    EXPECT_EQ(count_a(4), "DATA\\ITEM.DBF");
    EXPECT_EQ(count_a(5), "DATA\\ITEM.DBF");
    // SOFT comes before DATA on the search path. It is made with the table, then the table comes and goes in it.
    tree.host.make_folder("SOFT");
    // The copy is made by the host and not by a session, so just the folders' stamps can give it
    // away. It starts with the count 5 from DATA and is then set to 6, while DATA keeps 5.
    put_into_soft();
    EXPECT_EQ(count_a(6), "SOFT\\ITEM.DBF");
    EXPECT_EQ(summary(tables[ITEM]), "a6 b2 c3");
    EXPECT_EQ(summary(other[ITEM]), "a6 b2 c3");

    settle(tree.host, {"", "SOFT", "DATA"});
    EXPECT_EQ(count_a(7), "SOFT\\ITEM.DBF");
    for (const char* extension : {"DBF", "FPT"}) tree.host.remove_file(QString("SOFT\\ITEM.") + extension);
    EXPECT_EQ(count_a(8), "DATA\\ITEM.DBF");
    EXPECT_EQ(summary(other[ITEM]), "a8 b2 c3");

    settle(tree.host, {"", "SOFT", "DATA"});
    EXPECT_EQ(count_a(9), "DATA\\ITEM.DBF");
    put_into_soft();
    EXPECT_EQ(count_a(10), "SOFT\\ITEM.DBF");
    EXPECT_EQ(summary(other[ITEM]), "a10 b2 c3");
}

TEST_F(Reading, FilesThatAnotherProgramReplacesMakesOrRemovesAreNoticed) {
    EXPECT_TRUE(tables[LINE].empty());
    // LINE was read as empty just before, so a session that trusted its cache would miss the three
    // rows.
    tree.host.copy_file("DATA\\ITEM.DBF", "DATA\\LINE.DBF");
    EXPECT_EQ(summary(tables[LINE]), "a1 b2 c3");

    tree.host.remove_file("DATA\\LINE.DBF");
    EXPECT_FALSE(tables.exists(LINE));
    EXPECT_THROW(tables[LINE], Error);
    // The name is in small letters here, and the table must be found all the same.
    tree.host.copy_file("DATA\\ITEM.DBF", "DATA\\line.dbf");
    EXPECT_EQ(tables[LINE].size(), 3);
}

TEST(KeyExpression, OnlyNamesJoinedByPlusAreAccepted) {
    // Blanks around the names are dropped and capitals become small letters. An empty text, a plus
    // with nothing after it, a function call, another separator and a name that is a digit are
    // refused.
    const auto keys = parse_key_expression(" BULL+ fas ");
    ASSERT_EQ(keys.size(), 2);
    EXPECT_EQ(keys[0].name.text() + keys[1].name.text(), "bullfas");
    for (const char* refused : {"", "bull +", "upper(name)", "a; b", "1"})
        EXPECT_THROW(parse_key_expression(refused), Error);
}

}  // namespace
}  // namespace kriostor
