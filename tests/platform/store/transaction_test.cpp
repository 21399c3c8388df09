/*
 * Checks what a transaction over DBF tables promises by changing them through one view of the
 * files, `tables`, and reading them through a second, `other`, which sees the changes once they
 * are committed; some tests swap the two. The starting ITEM rows are written by summary() as code
 * and count, "a1 b2 c3". Work is either committed, often through the commit() helper, or dropped
 * by letting a Transaction go out of scope. Records are numbered from one, and new ones go after
 * the last.
 */
#include <QFile>

#include "store_fixture.h"

namespace kriostor {
namespace {

using Transactions = StoreTest;

TEST_F(Transactions, AnInnerOneJoinsTheOuterOrDropsOnlyItsOwn) {
    Transaction outer(tables);
    outer.append(ITEM, {{ITEM.code, "d"}});
    {
        // Leaving the scope without commit() undoes the clear and the drop but keeps the outer
        // transaction's own row, so d0 is still there below.
        Transaction dropped(tables);
        dropped.clear(ITEM);
        dropped.drop(LINE);
    }
    commit(tables, [](Transaction& inner) { inner.append(LINE, {{ITEM.code, "e"}}); });
    EXPECT_EQ(summary(tables[ITEM]), "a1 b2 c3 d0");
    // The inner commit has only joined the outer one, so other sees neither d nor e until outer
    // commits.
    EXPECT_EQ(summary(other[ITEM]) + summary(other[LINE]), "a1 b2 c3");
    outer.commit();
    EXPECT_EQ(summary(other[ITEM]) + summary(other[LINE]), "a1 b2 c3 d0e0");
}

TEST_F(Transactions, OnlyChangedFieldsAreWritten) {
    Row mine = item(tables, "a");
    Row theirs = item(other, "a");
    other.save(theirs.set(ITEM.photo, QByteArray("png")));
    EXPECT_FALSE(tables.changed_by_others(mine));
    other.save(theirs.set(ITEM.name, "їхня"));
    EXPECT_TRUE(tables.changed_by_others(mine));

    // The name in mine was blank when read, so setting it to blank is no change and does not
    // overwrite the other side's name. Saving also brings that name into mine; of these two fields
    // only count goes to the file.
    tables.save(mine.set(ITEM.name, "").set(ITEM.count, 9));
    EXPECT_EQ(mine[ITEM.name], "їхня");
    EXPECT_EQ(other.reread(theirs)[ITEM.count], 9);

    other.remove(theirs);
    EXPECT_THAT([&] { tables.save(mine.set(ITEM.count, 10)); }, ThrowsErrorWith("вилучено"));
}

TEST_F(Transactions, RowsOfADroppedOneCanBeSavedAgain) {
    Row fresh = tables[ITEM].new_row({{ITEM.code, "d"}});
    Row changed = item(tables, "a").set(ITEM.count, 5);
    {
        Transaction dropped(tables);
        dropped.save(changed);
        // Saves made through tables join the open transaction. The first turn adds the row and the
        // others update it, up to count 4, which fresh keeps in memory after the drop.
        for (int step = 0; step < 4; ++step) tables.save(fresh.add(ITEM.count, 1));
    }
    // x takes record 4, the place fresh would have had. fresh must count as new again and go to
    // record 5, or it would be written over x.
    commit(other, [](Transaction& change) { change.append(ITEM, {{ITEM.code, "x"}}); });
    EXPECT_TRUE(fresh.is_new());
    tables.save(fresh);
    tables.save(changed);
    EXPECT_EQ(summary(other[ITEM]), "a5 b2 c3 x0 d4");
}

TEST_F(Transactions, ManyRowsAppendedAtOnceAreFittedFoundAndOrderedAsIfAppendedOneByOne) {
    ASSERT_FALSE(tables[ITEM].find(ITEM.code, "e"));
    // The lookup above and this order are both made before the append: later ones must take in the
    // new rows, while the order held here stays at its three records.
    const auto ordered = tables[ITEM].order({descending(ITEM.code)});
    const auto append = [&](Transaction& change, std::vector<std::vector<Value>> rows) {
        change.append_all(ITEM, {ITEM.code, ITEM.count, ITEM.price, ITEM.name}, [&](std::vector<Value>& values) {
            // Hands over one row per call, its values in the order of the columns listed above,
            // and returns false when none are left.
            if (rows.empty()) return false;
            values = rows.front();
            rows.erase(rows.begin());
            return true;
        });
    };

    Transaction change(tables);
    append(change, {{"e", 5, *Decimal::parse(u"1.005"), "набагато задовга назва"}, {"d", 4, Value(), Value()}});
    EXPECT_EQ(summary(other[ITEM]), "a1 b2 c3");
    change.commit();
    EXPECT_EQ(summary(other[ITEM]), "a1 b2 c3 e5 d4");
    const Row e = tables[ITEM].find(ITEM.code, "e");
    EXPECT_EQ(e.recno(), 4);
    // 1.005 is rounded to the column's two places, and the name below is cut to twelve characters.
    EXPECT_EQ(e[ITEM.price], *Decimal::parse(u"1.01"));
    EXPECT_EQ(e[ITEM.name], "набагато зад");
    EXPECT_EQ(item(tables, "d")[ITEM.name], "");
    std::vector<Row> by_code;
    for (int recno : *tables[ITEM].order({descending(ITEM.code)})) by_code.push_back(tables[ITEM].at(recno));
    EXPECT_EQ(summary(by_code), "e5 d4 c3 b2 a1");
    EXPECT_EQ(ordered->size(), 3u);

    Transaction failed(tables);
    EXPECT_THAT(
        [&] {
            append(failed, {{"f", 6, Value(), Value()}, {"g", 123456, Value(), Value()}});
        },
        ThrowsErrorWith("не вміщується"));
    // f fits and g does not, yet this commit writes neither: a failed append_all leaves none of
    // its rows behind.
    failed.commit();
    EXPECT_EQ(summary(other[ITEM]), "a1 b2 c3 e5 d4");
}

TEST_F(Transactions, ABufferIsSavedWholeAndOnlyOnce) {
    Buffer lines(tables[ITEM], {{ITEM.name, ""}});
    // Removing index 0 moves b to the front, so rows[0] is b from here on.
    lines.remove(0);
    lines.rows[0].set(ITEM.count, 20);
    lines.add({{ITEM.code, "d"}});
    EXPECT_EQ(summary(lines.touched()), "a1 b20");

    // This temporary ends with the statement, uncommitted, so the buffer must still hold its
    // changes for the loop below. There the second save has to do nothing, or d would be appended
    // twice.
    Transaction(tables).save(lines);
    EXPECT_EQ(summary(tables[ITEM]), "a1 b2 c3");
    for (int time = 0; time < 2; ++time) commit(tables, [&](Transaction& change) { change.save(lines); });
    EXPECT_EQ(summary(other[ITEM]), "b20 c3 d0");
    EXPECT_TRUE(lines.touched().empty());
}

TEST_F(Transactions, ARowReadBeforeAPackIsNeverSavedOverAnother) {
    Row first = item(tables, "a");
    Row moved = item(tables, "b");
    commit(other, [](Transaction& change) {
        change.update(item(change.tables(), "c"), {{ITEM.note, "лишається"}});
        change.remove_all(ITEM, {{ITEM.code, "b"}});
        // Packing takes b out and moves c from record 3 to record 2, the number that moved was
        // read from. Saving or removing moved must fail rather than hit c, while first still
        // stands at record 1 and can be saved.
        change.pack(ITEM);
    });
    EXPECT_THAT([&] { tables.save(moved.set(ITEM.count, 9)); }, ThrowsErrorWith("ITEM.DBF"));
    EXPECT_THROW(tables.remove(moved), Error);
    EXPECT_FALSE(tables.reread(moved));
    tables.save(first.set(ITEM.count, 9));
    EXPECT_EQ(summary(other[ITEM].rows_with_deleted()), "a9 c3");
    EXPECT_EQ(tables[ITEM].last()[ITEM.note], "лишається");
}

TEST_F(Transactions, ColumnsAreAddedWidenedAndRetypedWithTheirValues) {
    Row early = item(tables, "a").set(ITEM.name, "назва");
    commit(tables, [&](Transaction& change) {
        // The photo begins with a zero byte, hence the explicit length. Removing c afterwards lets
        // the test see that a deleted record also keeps its values when the columns change.
        change.remove(change.update(item(tables, "c"), {{ITEM.photo, QByteArray("\0\1", 2)}}));
        change.set_column(ITEM, NumberField("count", 9, 2));
        change.set_column(ITEM, TextField("code", 10));
        change.set_column(ITEM, TextField("price", 7));
        change.set_column(ITEM, DateField("added"));
        // This row was read and changed under the old structure and must still be saved under the
        // new one.
        change.save(early);
    });
    const Table table = other[ITEM];
    EXPECT_EQ(summary(table), "a1 b2");
    EXPECT_EQ(table.first()[ITEM.name], "назва");
    EXPECT_EQ(table.at(3)[ITEM.photo], QByteArray("\0\1", 2));
    EXPECT_EQ(*table.structure().find("count"), NumberField("count", 9, 2));
    EXPECT_EQ(table.structure().columns().back(), DateField("added"));

    // Two characters would cut "назва", and the code "a" is no whole number, so both changes are
    // refused rather than lose values.
    for (const Column& losing : std::vector<Column>{TextField("name", 2), WholeField("code", 4)}) {
        EXPECT_THROW(Transaction(tables).set_column(ITEM, losing), Error);
    }
}

TEST_F(Transactions, AWorkTableIsStoredOutsideTheTree) {
    WorkTable work("W", {{"name"}, {"share", FieldType::number, 0, Column::any_scale}, ITEM.code});
    work.append({{"name", "Зоря"}, {"share", -120.125_d}, {ITEM.code, "задовгий"}});
    const TableRef exported("D:\\Export\\1C\\nakl_v");
    commit(tables, [&](Transaction& change) { change.store(exported, work, CodePage::cp866); });

    EXPECT_THAT(tree.host.files_in("D:\\Export\\1C"), testing::ElementsAre("NAKL_V.DBF"));
    const Row row = other[exported].first();
    // The code is cut to the width of ITEM.code, "задо", while share keeps all three decimals
    // because its column takes any scale.
    EXPECT_EQ(row[ITEM.name] + row["share"].to_text() + row[ITEM.code], "Зоря-120.125задо");
    EXPECT_THAT([&] { commit(tables, [](Transaction& change) { change.create(in_folder("F:\\", ITEM)); }); },
                ThrowsErrorWith("F:"));
}

TEST_F(Transactions, TablesPutAsFilesCanBeReadAndChangedBeforeTheCommit) {
    commit(tables, [](Transaction& change) { change.update(change[ITEM].first(), {{ITEM.note, "примітка"}}); });
    commit(tables, [&](Transaction& change) {
        change.put_file("DATA\\LINE.DBF", tree.host.host_path("DATA\\ITEM.DBF"));
        change.put_file("DATA\\LINE.FPT", tree.host.host_path("DATA\\ITEM.FPT"));
        change.append(LINE, {{LINE.code, "d"}});
        change.drop(ITEM);
        EXPECT_FALSE(tables.exists(ITEM));
    });
    EXPECT_EQ(summary(other[LINE]), "a1 b2 c3 d0");
    EXPECT_EQ(other[LINE].first()[LINE.note], "примітка");
    EXPECT_THAT(tree.host.files_in("DATA"), testing::ElementsAre("LINE.DBF", "LINE.FPT"));
}

TEST_F(Transactions, ATableIsMarkedAndThenTranslatedFrom866) {
    commit(tables, [](Transaction& change) {
        WorkTable work(ITEM);
        work.append({{ITEM.name, "Зоря"}, {ITEM.note, "Грім"}});
        change.store(LINE, work, CodePage::cp866);
        change.remove(change[LINE].first());
        change.set_code_page_mark(LINE, 0);
    });
    EXPECT_EQ(other[LINE].code_page_mark(), 0);
    commit(tables, [](Transaction& change) {
        // The mark tells how the stored bytes are to be read, so it must say 866 before recode
        // translates them.
        change.set_code_page_mark(LINE, code_page_mark(CodePage::cp866));
        change.recode(LINE, CodePage::cp1251);
    });
    EXPECT_EQ(other[LINE].code_page_mark(), 201);
    // Record 1 was deleted and is translated all the same. Code page 866 has no Ukrainian і, so
    // the letter was stored as a Latin i and remains one.
    EXPECT_EQ(other[LINE].at(1)[ITEM.name] + other[LINE].at(1)[ITEM.note], "ЗоряГрiм");
}

TEST_F(Transactions, AReadOnlyTableIsReadAndNotWritten) {
    QFile::setPermissions(tree.host.host_path("DATA\\ITEM.DBF"), QFile::ReadOwner);
    EXPECT_TRUE(other[ITEM].is_read_only());
    EXPECT_THAT([&] { other.remove(item(other, "a")); }, ThrowsErrorWith("ITEM.DBF"));
}

TEST_F(Transactions, AReadOnlyOrMissingTreeIsLeftAsItIs) {
    // With no lock file and no right to create one, reading must still work, while a transaction
    // must be refused.
    tree.host.remove_file("KRIOSTOR.LCK");
    QFile::setPermissions(tree.host.host_path(""), QFile::ReadOwner | QFile::ExeOwner);
    Tables reader(tree.host);
    EXPECT_EQ(reader[ITEM].size(), 3);
    // The braces make a temporary; Transaction(reader); would declare a variable called reader.
    EXPECT_THAT([&] { Transaction{reader}; }, ThrowsErrorWith("D:\\QX"));
    QFile::setPermissions(tree.host.host_path(""), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const Host newcomer(tree.drives(), "D:\\NEW");
    Tables fresh(newcomer);
    EXPECT_EQ(fresh[in_folder("D:\\QX\\DATA", ITEM)].size(), 3);
    // Reading a table by its full path must not create this host's own root; the commit below
    // creates it together with DATA.
    EXPECT_FALSE(newcomer.exists(""));
    commit(fresh, [](Transaction& change) { change.create(ITEM); });
    EXPECT_TRUE(newcomer.exists("DATA\\ITEM.DBF"));
}

}  // namespace
}  // namespace kriostor
