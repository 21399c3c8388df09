/*
 * Runs the upkeep functions against table files in a temporary tree and checks what they leave in
 * the files, tell the user or list in a window. A test usually lays rows with `add` or `pay`, runs
 * a command by name or calls the function with `browse`, and reads whole columns back as one
 * joined string. `browsed` keeps growing within a test, while `dialogs.told()` hands over its
 * messages and starts again, so a check names just what was told since the previous one. Columns
 * show trimmed codes: zoria_1 is 1, zoria_2 is 2, petrenko_1 is 3 and kolos_1 is 4.
 */
#include "service/maintenance.h"

#include <QShortcut>

#include "schema/foundation_tables.h"
#include "schema/shell_tables.h"
#include "schema/technicians_tables.h"
#include "schema/trips_tables.h"
#include "schema/vet_tables.h"
#include "service/code_pages.h"
#include "service/farm_merging.h"
#include "service/forms/maintenance_forms.h"
#include "service/one_offs.h"
#include "service_test.h"

namespace kriostor {
namespace {

using namespace known;
using testing::ElementsAre;

const QDate day(2024, 3, 1);

class Maintenance : public ServiceTest {
protected:
    QStringList browsed;  ///< "caption: number of rows"
    // Stands in for the window that would list the rows. A check that opens no window leaves no
    // entry, so silence differs from an empty list, which would read "caption: 0".
    const Browse browse = [this](const QString& caption, const WorkTable& rows, const Heads&) {
        browsed << caption + ": " + QString::number(rows.size());
    };
};

TEST_F(Maintenance, ReindexingPacksResetsCountersAndNamesWhatItCouldNotDo) {
    // Removing a row only marks it as deleted in a DBF file, so `record_count` reaches 0 through
    // packing.
    tables.remove(add(ORD, {}));
    add(PEOP, {{PEOP.peop, 7}});
    add(VIDR, {{VIDR.peop, 9}});
    // The counter serves two tables, so its new value is the larger of their highest numbers:
    // max(7, 9) = 9, in place of 50.
    const Row counter = add(NREC, {{NREC.fname, "PEOP"}, {NREC.fname1, "VIDR"}, {NREC.valn, 50}});
    OtherPc other(tree, session);
    Hold open_there = other.tables.use(GOSP);
    run("cdx");
    EXPECT_THAT(dialogs.told(), ElementsAre(says("Не переіндексовано таблиці: GOSP.")));
    EXPECT_EQ(tables[ORD].record_count(), 0);
    EXPECT_EQ(tables[NREC].at(counter.recno())[NREC.valn], 9);

    // With GOSP let go, the second run succeeds; the third, with `pbase` at main, ends in a
    // message about exclusive use instead.
    open_there = {};
    run("cdx");
    session.pbase = BaseRole::main;
    run("cdx");
    EXPECT_THAT(dialogs.told(), ElementsAre("Переіндексація завершена успішно.", says("монопольному")));
}

TEST_F(Maintenance, MergingFarmsMovesTheDocumentsOfEveryPoint) {
    for (const QString& pkt : {zoria_1, zoria_2, petrenko_1}) pay(tables, pkt, day, 1);
    add(NAKLPV, {{NAKLPV.pkt, zoria_2}});
    // Two rows with the same code 7, one for each point of the farm. Moved to point 4 they would
    // be duplicates, so a single row is left.
    for (const QString& pkt : {zoria_1, zoria_2}) add(RC, {{RC.raice, "   7"}, {RC.pkt, pkt}});
    // Refused in turn: a point merged into itself, an unknown target, an unknown source and an
    // empty source.
    for (const auto& [source, target] :
         {std::pair{zoria_1, zoria_1}, {zoria_1, "  77"}, {"  77", zoria_1}, {"", zoria_1}}) {
        EXPECT_THROW(perenos(session, source, target), Error);
    }
    open<Perenos>();
    type("1{Tab}");
    while (focused() != "Пункт") type("{Tab}");
    desktop.commands.add(cmd::pick_point, [](const QString&) { return std::nullopt; });
    type("3{Tab}");
    while (focused() != "Пункт") type("{Shift+Tab}");
    // 44 is not a known point and the picker gives none, so the 3 entered before must be forgotten
    // too. If it survived, the button would merge into point 3.
    type("44");
    click("Виконати об'єднання");
    EXPECT_THAT(dialogs.told(), ElementsAre(says("Не вказано господарство куди")));
    type("4{Tab}");
    picture("perenos");
    click("Виконати об'єднання");
    // The payments of points 1 and 2 both move to 4, though just point 1 was entered as the
    // source; point 3 keeps its own. The NAKLPV row of point 2 follows its farm as well.
    EXPECT_EQ(column(NADP, NADP.pkt) + ' ' + column(NAKLPV, NAKLPV.pkt), "4 4 3 4");
    EXPECT_EQ(column(PKT, PKT.pkt), "3 4");
    EXPECT_EQ(column(RC, RC.pkt), "4");
    EXPECT_EQ(tables[GOSP].size(), 3);
}

TEST_F(Maintenance, MergingFarmsLeavesNothingOnTheirPoints) {
    // The tree's own tables, where it last opened, and the sales without a tax invoice, which their list rebuilds.
    const QStringList apart{"PKT", "CORGPX", "P_ZERO", "RC"};
    const TextField pkt{"pkt", 4};
    // The tables are found by the name and width of their field, so a table added to the schema
    // later is tested without a change here.
    const std::vector<TableDef> pointed = data_tables_with(pkt, apart);
    // The row is on zoria_2 while the merge names zoria_1, so it moves only if the whole farm is
    // merged.
    for (const TableDef& table : pointed) add(table, {{pkt, zoria_2}});
    // Guards the two loops, which would pass without checking anything if the list were empty.
    EXPECT_GE(pointed.size(), 15);
    perenos(session, zoria_1, petrenko_1);
    for (const TableDef& table : pointed) {
        EXPECT_TRUE(tables[table].find_all(pkt, zoria_2).empty() && tables[table].find(pkt, petrenko_1)) << table.name;
    }
}

// Both points belong to zoria, so only the named source is dissolved: its payment goes to point 2,
// while point 5 keeps its payment and its PKT row. A merge between two farms takes the sibling
// points along.
TEST_F(Maintenance, MergingWithinAFarmLeavesItsOtherPoints) {
    add(PKT, {{PKT.pkt, "   5"}, {PKT.gosp, zoria}});
    for (const QString& pkt : {zoria_1, QString("   5")}) pay(tables, pkt, day, 1);
    perenos(session, zoria_1, zoria_2);
    EXPECT_EQ(column(NADP, NADP.pkt), "2 5");
    EXPECT_EQ(column(PKT, PKT.pkt), "2 3 4 5");
}

TEST_F(Maintenance, ChecksShowOnlyWhatIsWrong) {
    left_ou(session, browse);
    ord_no(session, browse);
    // Point 5 exists but its farm 99 does not, and point 6 does not exist at all. `left_ou`
    // reports the payments of both, making 2, while `ord_no` reports just the order of point 6.
    add(PKT, {{PKT.pkt, "   5"}, {PKT.gosp, "  99"}});
    for (const char* pkt : {"   1", "   5", "   6"}) pay(tables, pkt, day, 1);
    // This order of 2023 and the next one, which has no date, both count as orders of another
    // year, hence 2.
    add(ORD, {{ORD.bull, thunder}, {ORD.pkt, zoria_1}, {ORD.dat, QDate(2023, 1, 1)}});
    add(ORD, {{ORD.bull, thunder}, {ORD.pkt, zoria_1}});
    add(ORD, {{ORD.bull, thunder}, {ORD.pkt, zoria_1}, {ORD.dat, day}});
    add(ORD, {{ORD.bull, "   99"}, {ORD.pkt, zoria_1}, {ORD.dat, day}});
    add(ORD, {{ORD.bull, thunder}, {ORD.pkt, "   5"}, {ORD.dat, day}});
    add(ORD, {{ORD.bull, thunder}, {ORD.pkt, "   6"}, {ORD.dat, day}});
    tree.host.provide_drive('C');
    left_ou(session, browse);
    ord_no(session, browse);
    // Point 5 is known, though its farm is not.
    EXPECT_THAT(browsed, ElementsAre("NOT_NADP: 2", "Ордери з невідомим бугаєм: 1", "Ордери іншого року: 2",
                                     "Ордери з невідомим пунктом: 1"));
    EXPECT_TRUE(tree.host.exists("C:\\NOT_NADP.XLS"));
}

TEST_F(Maintenance, NamesAreMendedAndCopiedEverywhere) {
    update(tables[BULL].first(), {{BULL.klich, " Iскристий Грiм Поліський"}});
    zm_i(session, browse);
    EXPECT_THAT(dialogs.told(), ElementsAre("Букви i замінені на і"));
    add(OTSOD, {{OTSOD.bull, thunder}});
    // Code 77 is not in BULL, so this row keeps its own name and number. The next row already has
    // the right number but no name, and must still be filled.
    add(OTSOD, {{OTSOD.bull, "   77"}, {OTSOD.klich, "Чужий"}, {OTSOD.nom, "77"}});
    add(OTSOD, {{OTSOD.bull, thunder}, {OTSOD.nom, "4711"}});
    bull_new(session);
    // The columns are widened to BULL's, so the long name is whole.
    EXPECT_EQ(column(OTSOD, OTSOD.klich), "Іскристий Грім Поліський Чужий Іскристий Грім Поліський");
    EXPECT_EQ(column(OTSOD, OTSOD.nom), "4711 77 4711");
}

/// Each table that names bulls takes their names from the bulls that BULL holds now: not from a deleted one, nor
/// for a row without a code; a second run changes nothing.
TEST_F(Maintenance, NamesAreCopiedFromTheLiveBullsIntoEveryTable) {
    // Added and then deleted, not merely left out, so a search that also read deleted records
    // would give itself away by Зник or 999.
    add(BULL, {{BULL.bull, "    3"}, {BULL.klich, "Зник"}, {BULL.nom, "999"}});
    tables.remove(tables[BULL].find(BULL.bull, "    3"));
    for (const QString& bull : {thunder, QString("    3"), QString(), baron}) {
        add(OTSOD, {{OTSOD.bull, bull}, {OTSOD.klich, "Старе"}, {OTSOD.nom, "1"}});
        add(ORD, {{ORD.bull, bull}, {ORD.klich, "Старе"}, {ORD.nom, "1"}});
    }
    const auto names = [&] {
        return QStringList{column(OTSOD, OTSOD.klich), column(OTSOD, OTSOD.nom), column(ORD, ORD.klich),
                           column(ORD, ORD.nom)};
    };
    bull_new(session);
    const QStringList expected{"Грім Старе Старе Барон", "4711 1 1 5820", "Грім Старе Старе Барон", "4711 1 1 5820"};
    EXPECT_EQ(names(), expected);
    bull_new(session);
    EXPECT_EQ(names(), expected);
}

TEST_F(Maintenance, ClearingNeedsACodeThatHasBeenSet) {
    pay(tables, zoria_1, day, 1);
    add(MAT, {{MAT.mat, " 900"}, {MAT.kol, 5}, {MAT.ostkol, 5}});
    // The form is answered while `run` is under way, so the answer is laid down first and the
    // messages are read afterwards.
    const auto clear_with = [&](const QString& code) {
        answer<Cle>([&](Cle&) {
            type(code + "{Tab}");
            picture("cle");
            type("{Enter}");
        });
        run("cle");
        return dialogs.told().join('|');
    };
    EXPECT_THAT(clear_with(""), says("не встановлено"));
    answer<CleKod>("120587{Tab}{Enter}");
    run("cle_kod");
    EXPECT_FALSE(column(OD, OD.value).contains("120587"));
    // One digit off: the payment must still be there afterwards.
    EXPECT_EQ(clear_with("120588"), "Невірно введений пароль");
    EXPECT_EQ(tables[NADP].size(), 1);
    EXPECT_EQ(clear_with("120587"), "Операція завершена");
    EXPECT_EQ(tables[NADP].size() + total(tables[MAT], MAT.kol), 0);
    EXPECT_EQ(tables[BULL].size(), 2);
}

TEST_F(Maintenance, ACutTsodKeepsItsWholeRecords) {
    for (const int tso : {1, 2, 3}) add(TSOD, {{TSOD.tso, tso}});
    // Losing ten bytes cuts into the third record, so the table cannot be opened until `vipr` has
    // reduced it to its two whole records.
    tree.host.write_file("DATA\\TSOD.DBF", tree.host.read_file("DATA\\TSOD.DBF").chopped(10));
    EXPECT_THROW(tables[TSOD], Error);
    run("vipr");
    EXPECT_EQ(column(TSOD, TSOD.tso), "1 2");
}

TEST_F(Maintenance, TheDeveloperKeysComeWithTablesOpenedAlone) {
    OtherPc other(tree, session);
    // Taken before `hj`, this hold stays shared, so the other PC still gets GOSP. PKT is first
    // used afterwards and is refused to it, though this session may hold it twice.
    const Hold before = tables.use(GOSP);
    run("hj");
    run("hj");
    const Hold held = tables.use(PKT);
    const Hold again = tables.use(PKT);
    EXPECT_THROW(other.tables.use(PKT), InUse);
    EXPECT_NO_THROW(other.tables.use(GOSP));

    QMap<QString, QShortcut*> keys;
    // QMap sorts its keys as text, hence Ctrl+F10 to Ctrl+F12 come before Ctrl+F9.
    for (QShortcut* key : desktop.area()->findChildren<QShortcut*>("hj")) keys[key->key().toString()] = key;
    EXPECT_THAT(keys.keys(), ElementsAre("Ctrl+F10", "Ctrl+F11", "Ctrl+F12", "Ctrl+F9"));
    keys["Ctrl+F10"]->activated();
    EXPECT_THAT(dialogs.told(), ElementsAre("Папку INSTALL не знайдено."));
    tree.host.make_folder("INSTALL");
    keys["Ctrl+F10"]->activated();
    keys["Ctrl+F9"]->activated();
    EXPECT_EQ(dialogs.opened, QStringList({tree.host.host_path("INSTALL"), tree.host.host_path("SOFT")}));
}

TEST_F(Maintenance, AFolderIsConvertedWhollyAndOnce) {
    Transaction change(tables);
    change.drop(CODE_PG);
    change.recode(PKT, CodePage::cp866);
    change.commit();
    EXPECT_TRUE(cpage(session, "DATA\\PKT.DBF"));
    EXPECT_EQ(tables[PKT].code_page_mark(), 0);
    {
        // Only a mark that cannot be written fails; what asks for no mark, or finds no file, has done its job.
        OtherPc other(tree, session);
        const Hold alone = other.tables.use_exclusively(PKT);
        EXPECT_FALSE(cpage(session, "DATA\\PKT.DBF", 866));
        EXPECT_TRUE(cpage(session, "DATA\\PKT.DBF", 437));
        EXPECT_TRUE(cpage(session, "DATA\\NONE.DBF", 866));
        EXPECT_TRUE(cpage(session, ""));
    }
    EXPECT_FALSE(tree.host.exists("DATA\\NONE.DBF"));

    // A single byte is no table, so this file is listed and the conversion stays unfinished. Once
    // it is removed, the next run finishes the work and the one after that finds it done.
    tree.host.write_file("DATA\\BAD.DBF", "?");
    code_win(session, browse);
    EXPECT_THAT(browsed, ElementsAre("FIL_NO: 1"));
    EXPECT_EQ(column(CODE_PG, CODE_PG.code_pg), "FPD");
    tree.host.remove_file("DATA\\BAD.DBF");
    for (int twice = 0; twice < 2; ++twice) code_win(session, browse);
    EXPECT_THAT(dialogs.told(), ElementsAre(says("не повністю"), says("успішно"), says("вже переведено")));
    // The names are still legible after three runs: what the unfinished run had converted is not
    // converted again, which would garble the Cyrillic text.
    EXPECT_EQ(tables[PKT].first()[PKT.pktname], "Ферма 1");
    EXPECT_EQ(tables[BULL].first()[BULL.klich], "Грім");

    // Only a folder known to be in 866 may have its tables marked so.
    for (const char* state : {"VISUAL", ""}) {
        update(tables[CODE_PG].first(), {{CODE_PG.code_pg, state}});
        code866(session, browse);
        EXPECT_THAT(dialogs.told(), ElementsAre(says("вже переведено"))) << state;
    }
    EXPECT_EQ(tables[PKT].first()[PKT.pktname], "Ферма 1");
}

TEST_F(Maintenance, TheAnalysisOf2006CountsSubsidisedDoses) {
    add(BANK, {{BANK.bull, thunder}, {BANK.doz, 80}});
    for (const int year : {2006, 2007})
        add(ORD, {{ORD.bull, thunder}, {ORD.pkt, zoria_1}, {ORD.dat, QDate(year, 5, 1)}, {ORD.doz, 20}});
    // `d9` takes the 20 doses of 2006 and leaves out those of 2007; against the 80 in BANK that
    // makes 20 / 80 = 25 percent.
    const Row breed = real(tables).rows.at(0);
    EXPECT_EQ(breed["d9"], Value(20));
    EXPECT_EQ(breed["prc_bank"], Value(25));
    EXPECT_EQ(total(sper_por(tables, DateRange::year(2007)).table(), ORD.doz), 20);
}

TEST_F(Maintenance, SalesByBreedAndPlaceAreSummedOverThePeriodByTheirNames) {
    // A second code with the number, name and breed of thunder. The report goes by names, so its 5
    // doses join thunder's 20 as 25.
    add(BULL, {{BULL.bull, "    9"}, {BULL.nom, "4711"}, {BULL.klich, "Грім"}, {BULL.por, holstein}});
    const auto order = [&](const QString& bull, const QString& pkt, int year, int doses) {
        add(ORD, {{ORD.bull, bull}, {ORD.pkt, pkt}, {ORD.dat, QDate(year, 5, 1)}, {ORD.doz, doses}});
    };
    order(thunder, zoria_1, 2007, 20);
    order(thunder, zoria_1, 2006, 7);
    order("    9", zoria_1, 2007, 5);
    order(baron, kolos_1, 2007, 3);
    // Sold in 2006 alone, so the row is listed with 0 doses for 2007.
    order(thunder, zoria_2, 2006, 4);
    // An unknown bull, and in the next order an unknown point, keep an order out of the report:
    // neither the 50 nor the 60 appears.
    order("   99", zoria_1, 2007, 50);
    order(thunder, "  99", 2007, 60);
    // Rows that agree in every name follow the codes of their points.
    add(PKT, {{PKT.pkt, "   0"}, {PKT.pktname, "Ферма 1"}, {PKT.gosp, zoria}});
    // Point 0 shares its names with point 1 and is still listed apart, 9 before 25: points are not
    // folded by name as bulls are.
    order(thunder, "   0", 2007, 9);
    QStringList rows;
    for (const Row& row : sper_por(tables, DateRange::year(2007)).table()) {
        rows << QStringList{QString::number(row[POR.napr]),
                            row[COUNTRY.countrynam],
                            row[OBL.oblname],
                            row[PKT.pktname],
                            row[BULL.klich],
                            QString::number(row[ORD.doz])}
                    .join(' ');
    }
    EXPECT_THAT(rows, ElementsAre("1 Україна Чернігівська Ферма 1 Грім 9", "1 Україна Чернігівська Ферма 1 Грім 25",
                                  "1 Україна Чернігівська Ферма 2 Грім 0", "2 Україна Київська Центральна Барон 3"));
}

}  // namespace
}  // namespace kriostor
