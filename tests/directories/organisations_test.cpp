/*
 * Works the organisation tree as a picker, an editor and a launcher of reports, and checks the
 * rules beneath it: what may be deleted, which documents a scope covers, how a search matches and
 * how birthdays are listed. Window tests queue their keys and form callbacks first and then run a
 * command, which returns when the tree is closed. Other tests call the functions on the tables
 * directly. Each test starts from the same small directories, so expected codes and lists count
 * those rows together with the ones it adds.
 */
#include "directories/organisations.h"

#include <QMenu>

#include "directories/farm_lists.h"
#include "directories/forms/farm_search_form.h"
#include "directories/forms/organisations_form.h"
#include "directories/retyping.h"
#include "directories_test.h"
#include "foundation/lookup.h"
#include "schema/sales_tables.h"
#include "schema/settlements_tables.h"
#include "schema/stock_tables.h"
#include "schema/trips_tables.h"

namespace kriostor {
namespace {

using namespace known;

class Organisations : public Directories {
protected:
    // The keys are queued first because the command holds control until the tree closes. An empty
    // result means that the user left without choosing.
    std::optional<QString> pick(const QString& start, const QString& keys) {
        keys_ahead(keys);
        return desktop.commands.run(cmd::pick_point, start);
    }
    void order(const QString& pkt, QDate day, int doz) { add(ORD, {{ORD.pkt, pkt}, {ORD.dat, day}, {ORD.doz, doz}}); }
};

// The tree opens with the region of its start point highlighted, so three Enters lead through
// district and farm to the point. A fourth one picks it.
const QString down_to_point = "{Enter}{Enter}{Enter}";
// One Esc for each step back: to the farm, the district, the region and the country, and the last
// one closes the tree.
const QString leave_from_point = "{Esc}{Esc}{Esc}{Esc}{Esc}";

// The added farm shares its name and district with another one, so the tree can find the start
// point only by code, not by the texts it shows.
TEST_F(Organisations, PickerReturnsItsStartPointEvenAmongNamesakes) {
    add(GOSP, {{GOSP.gosp, "  14"}, {GOSP.gospname, "ТОВ \"Зоря\""}, {GOSP.rai, nizhyn}});
    add(PKT, {{PKT.pkt, "   5"}, {PKT.pktname, "Ферма 1"}, {PKT.gosp, "  14"}});
    answer<Corgp>([this](Corgp&) { picture("corgp"); });
    EXPECT_EQ(pick("   5", down_to_point + "{Enter}"), "   5");
    EXPECT_EQ(pick(zoria_1, down_to_point + "{Down}{Enter}"), zoria_2);
    EXPECT_EQ(pick(zoria_1, down_to_point + leave_from_point), std::nullopt);
}

TEST_F(Organisations, OpensAtTheDefaultPosition) {
    answer<Corgp>([this](Corgp&) { click("Встановити поточне розташування - по замовчуванню"); });
    pick(zoria_2, "{Esc}{Esc}");
    // An empty start code falls back to the position saved by the click above.
    EXPECT_EQ(pick("", down_to_point + "{Enter}"), zoria_2);
}

TEST_F(Organisations, ChangesAreLoggedAndADeletedCodeIsNotGivenAgain) {
    dialogs.answers = {true};
    // The star is pressed while the region is highlighted and clears its mark. Retyping the same
    // name with spaces around it changes nothing and is not logged, so the log holds three
    // entries: the renaming, the deletion and the addition.
    pick(zoria_2,
         "*" + down_to_point + "+ Ферма 2 {Enter}+Літній табір{Enter}{Del}{Ins}Нова{Enter}" + leave_from_point);
    EXPECT_THAT(dialogs.told(), ElementsAre("Витерти пункт"));
    EXPECT_FALSE(entry_of(tables, OBL, chernihiv)[OBL.zo]);
    const WorkTable log = tree_log(tables);
    EXPECT_THAT(texts_of(log, GEDIT.oper), ElementsAre("2", "3", "1"));
    EXPECT_THAT(texts_of(log, GEDIT.oldname), ElementsAre("Ферма 2", "Літній табір", ""));
    EXPECT_THAT(texts_of(log, GEDIT.newname), ElementsAre("Літній табір", "", "Нова"));
    // The directories hold points 1 to 4. Point 2 has just been deleted, yet the new point gets 5,
    // so the old log entries under 2 can't be taken for its own.
    EXPECT_THAT(texts_of(log, GEDIT.zn), ElementsAre("2", "2", "5"));
    EXPECT_THAT(texts_of(log, "cmt"), ElementsAre("", "", "Україна, Чернігівська обл., Ніжинський р-н., ТОВ \"Зоря\""));
    run(Command<>{"gedit"});
    picture("gedit");
}

TEST_F(Organisations, WhatIsInUseIsNotDeleted) {
    add(P_NAKL, {{PKT.pkt, zoria_1}});
    order(zoria_1, {}, 1);
    // A deleted row must not count as a use, so this table is absent from the refusal below.
    tables.remove(add(NAKLP, {{PKT.pkt, zoria_1}}));
    add(TableRef("NAKLPV"), {{PKT.pkt, zoria_1}});
    add(BULL, {{BULL.pkt, zoria_1}});
    // Both deletions are confirmed, so what stops them is the guard and not the answer. The farm
    // is refused for its points before the point is refused for its documents.
    dialogs.answers = {true, true};
    pick(zoria_1, "{Enter}{Enter}{Del}{Enter}{Del}" + leave_from_point);
    EXPECT_THAT(dialogs.told(),
                ElementsAre("Витерти господарство?",
                            "Неможливо вилучити господарство, якщо в ньому є \nхоча б один пункт!", "Витерти пункт",
                            "Неможливо вилучити пункт окільки він задіяний в програмі!\nа саме:\n"
                            "Ордер на відправку сперми; Податкова накладна; Купівля веттоварів; "
                            "Довідник бугаїв-плідників"));
    // The point must still lead to its farm and on upwards, so neither refused deletion may have
    // removed a part of the chain.
    EXPECT_TRUE(place_of(tables, zoria_1).is_whole());
}

TEST_F(Organisations, EveryTableThatNamesAPointKeepsIt) {
    // The tree's own tables, where it last opened, a list rebuilt from the documents, a trip's stops, which go with
    // the point, and the allocations of the receipts, which go with theirs.
    const QStringList apart{"PKT", "CORGPX", "P_ZERO", "RC", "NADP_RF"};
    const std::vector<TableDef> named = data_tables_with(PKT.pkt, apart);
    // Without a lower bound the loop would also pass if the list of tables came back empty.
    EXPECT_GE(named.size(), 14);
    for (const TableDef& table : named) {
        const Row row = add(table, {{PKT.pkt, kolos_1}});
        EXPECT_THROW(remove_item(session, Level::point, kolos_1), Error) << table.name;
        // The row goes before the next table's turn, so each refusal has a single cause. The
        // deletion after the loop succeeds for the same reason.
        tables.remove(row);
    }
    remove_item(session, Level::point, kolos_1);
    EXPECT_FALSE(entry_of(tables, PKT, kolos_1));
}

TEST_F(Organisations, EveryTableThatNamesAFarmKeepsItOrGoesWithIt) {
    // The tree's own tables, a list rebuilt from the documents, lines that follow their write-off, and the farm's own
    // figures, which go with it.
    const QStringList apart{"GOSP", "PKT", "CORGPX", "P_ZERO", "SPISD", "COWS", "ZAKR", "DORUCH"};
    // A farm that still has a point is refused whatever else names it, which would hide the effect
    // of the tables tried below.
    remove_item(session, Level::point, kolos_1);
    const std::vector<TableDef> named = data_tables_with(GOSP.gosp, apart);
    EXPECT_GE(named.size(), 14);
    for (const TableDef& table : named) {
        // Balances count while they are not 0.
        FieldValues values{{GOSP.gosp, kolos}};
        for (const Column& column : table.columns()) {
            // It is not known here which number is a balance, so each numeric column gets 1.
            if (column.type == FieldType::number) values.emplace_back(column.name, 1);
        }
        const Row row = add(table, values);
        EXPECT_THROW(remove_item(session, Level::farm, kolos), Error) << table.name;
        tables.remove(row);
    }
    // A branch's balance goes to its head farm's.
    const Row branch = update(entry_of(tables, GOSP, zoria), {{GOSP.filiya, true}, {GOSP.gosp1, kolos}});
    EXPECT_THROW(remove_item(session, Level::farm, kolos), Error);
    // Clearing the branch mark is enough: the row still names the head farm in gosp1, but that
    // alone doesn't hold it.
    update(branch, {{GOSP.filiya, false}});
    remove_item(session, Level::farm, kolos);
    EXPECT_FALSE(entry_of(tables, GOSP, kolos));
}

TEST_F(Organisations, ADeletedFarmTakesItsOwnFiguresAndAPointLeavesItsTrip) {
    // Reindexing packs the tree, and a new farm or point may then take the code.
    add(COWS, {{COWS.gosp, kolos}});
    add(ZAKR, {{ZAKR.gosp, kolos}});
    add(DORUCH, {{DORUCH.gosp, kolos}});
    // A row of another farm, which must survive the deletion.
    add(COWS, {{COWS.gosp, zoria}});
    add(RC, {{RC.pkt, kolos_1}});
    dialogs.answers = {true, true};
    // The point is deleted first, then Esc goes up to its farm, which can be deleted only once it
    // has no points. The remaining four Esc close the tree.
    pick(kolos_1, "{Enter}{Enter}{Enter}{Del}{Esc}{Del}{Esc}{Esc}{Esc}{Esc}");
    EXPECT_THAT(dialogs.told(), ElementsAre("Витерти пункт", "Витерти господарство?"));
    EXPECT_FALSE(entry_of(tables, GOSP, kolos));
    EXPECT_TRUE(tables[RC].empty());
    EXPECT_TRUE(tables[ZAKR].empty());
    EXPECT_TRUE(tables[DORUCH].empty());
    EXPECT_EQ(tables[COWS].first()[COWS.gosp], zoria);
    EXPECT_EQ(tables[COWS].size(), 1);
}

TEST_F(Organisations, AFarmWithoutPointsKeepsItsBalanceAndItsTechniciansDocuments) {
    for (const char* gosp : {"  14", "  15"}) add(GOSP, {{GOSP.gosp, gosp}, {GOSP.rai, nizhyn}});
    add(OB, {{OB.gosp, "  14"}, {OB.ost, 120}});
    add(TableRef("TSO"), {{GOSP.gosp, "  14"}});
    // A balance of 0 does not hold a farm, and neither does the OTSO row added next, so farm 15
    // can be deleted while farm 14 is kept by its 120 and its TSO row.
    add(OB_SB, {{OB.gosp, "  15"}, {OB.ost, 0}});
    add(TableRef("OTSO"), {{GOSP.gosp, "  15"}});
    try {
        remove_item(session, Level::farm, "  14");
        // Reached only if the deletion was not refused. The exception is caught by hand because
        // its message is checked too.
        ADD_FAILURE();
    } catch (const Error& refusal) {
        EXPECT_EQ(refusal.message(), "Неможливо вилучити господарство окільки воно задіяне в програмі!\nа саме:\n"
                                     "Залишки на початок року; Звіт по ТШО");
    }
    remove_item(session, Level::farm, "  15");
    EXPECT_TRUE(entry_of(tables, GOSP, "  14"));
    EXPECT_FALSE(entry_of(tables, GOSP, "  15"));
}

TEST_F(Organisations, ChangesNeedTheRightAndTheMainPcAddsNothing) {
    session.pbase = BaseRole::main;
    run(cmd::corgp, "{Ins}{Esc}{Esc}");
    session.pbase = BaseRole::single;
    session.user.is_buh = false;
    answer<Corgp>([](Corgp& tree) {
        QStringList offered;
        // The enabled actions of the menus of every level are gathered into one list, so a single
        // element means that one level offers editing and the others offer nothing.
        for (const Level level : all_levels) {
            for (const QAction* bar : tree.menu_of(level)->actions()) {
                if (bar->isEnabled() && !bar->isSeparator()) offered << bar->text();
            }
        }
        EXPECT_THAT(offered, ElementsAre("Редагування запису"));
    });
    run(cmd::corgp, "{Ins}+{Del}*{Esc}{Esc}");
    EXPECT_THAT(dialogs.told(),
                testing::AllOf(testing::SizeIs(4), testing::Each(testing::Truly([](const QString& text) {
                                   return text.startsWith("В доступі відмовлено!");
                               }))));
    // A refused change must not leave a trace in the log either.
    EXPECT_TRUE(tables[GEDIT].empty());
}

TEST_F(Organisations, LauncherHandsOverTheHighlightedBranchAndStaysOpen) {
    QStringList runs;
    answer<Corgp>([this](Corgp&) {
        type("{F5}{Enter}{F5}{Esc}{Down}{F5}{Enter}{F5}{Enter}{F5}{Enter}");
        picture("corgp_report");
        // Ticked just before the last report, so only that one ends in a plus.
        click("Лист");
        click("Звіт (F5)");
        click("Закрити форму (ESC)");
    });
    corgp_act_report(desktop, [&](const TreeFilter& filter, const ActOptions& options) {
        runs << filter.code + filter.pcZ_C_NAME + (options.plLetter ? " +" : "");
    });
    // Several reports from a single opening show that the form stays open after each. The code in
    // front is that of the highlighted branch and is empty for all countries.
    EXPECT_THAT(runs, ElementsAre("По країні: Bсi країни", "   1По країні: Україна", "   2По області: Київська",
                                  "   2По району: Броварський", "  13По господарству: ПСП \"Колос\" +"));
}

// The doses are powers of two, so a sum tells exactly which orders were counted. March in Ukraine
// gives 1 + 4 + 8 = 13: the order of 1 April is out, the one of 31 March is in.
TEST_F(Organisations, QueryAndPassCoverTheSameDocuments) {
    order(zoria_1, {2024, 3, 1}, 1);
    order(zoria_2, {2024, 4, 1}, 2);
    order(petrenko_1, {2024, 3, 31}, 4);
    order(kolos_1, {2024, 3, 5}, 8);
    // This point is not in the directory and so has no place; its 16 is missing even from the
    // unrestricted sum, 1 + 2 + 4 + 8 = 15.
    order(" 777", {2024, 3, 5}, 16);
    const std::pair<Scope, int> cases[] = {
        {{}, 15},
        {{.filter = {Level::country, ukraine}, .period = DateRange::month(2024, 3)}, 13},
        {{.filter = {Level::region, chernihiv}, .sector = {Sector::enterprise}}, 3},
        {{.filter = {Level::district, nizhyn}, .sector = {Sector::private_sector}}, 4},
        {{.filter = {Level::farm, kolos}}, 8},
    };
    for (const auto& [scope, expected] : cases) {
        int doses = 0;
        // The pass over the rows and the SQL built from the same scope must agree, or two reports
        // on one scope would show different totals.
        scope.for_each(tables, ORD, [&](const Row& row, const Place&) { doses += row[ORD.doz]; });
        EXPECT_EQ(doses, expected);
        EXPECT_EQ(scope.query(tables, "SELECT sum(doz) AS doz FROM" + scope.joined("ORD")).value().whole(), expected);
    }
}

TEST_F(Organisations, SearchRetypesItsFragmentAndLeadsToThePoint) {
    answer<Corgp>([this](Corgp&) { click("Пошук"); });
    answer<GospVyb>([this](GospVyb&) {
        picture("gosp_vyb");
        click("Не проводити перекодування в кирилицю");
        click("Фрагмент назви 1");
        // On a Ukrainian keyboard the keys p, j, h, z are з, о, р, я. Down moves to the second
        // point found, so the result can't be the start point or the first match.
        type("pjhz{Enter}{Down}{Enter}");
    });
    EXPECT_EQ(pick(kolos_1, "{Enter}{Enter}"), zoria_2);
}

// Letter case does not matter. Two empty fragments let everything through under rule 1 and nothing
// under rule 3. Under rule 2 ЗОРЯ alone finds nothing, since the name begins with ТОВ, and under
// rule 4 the second fragment excludes: ТОВ drops points 1 and 2.
TEST_F(Organisations, SearchRules) {
    const std::pair<FarmSearch, QStringList> cases[] = {
        {{"", "", 1}, {"4", "3", "1", "2"}},
        {{"ЗОРЯ", "", 2}, {}},
        {{"тов", "зоря", 2}, {"1", "2"}},
        {{"", "колос", 3}, {"4"}},
        {{"", "", 3}, {}},
        {{"о", "ТОВ", 4}, {"4", "3"}},
        {{"3755", "", 5}, {"4"}},
    };
    for (const auto& [search, expected] : cases) {
        std::vector<Row> points = points_with_places(tables);
        // Erasing keeps the order of the rest, so the expected lists check the order of
        // points_with_places as well.
        std::erase_if(points, [&](const Row& point) { return !search.finds(point); });
        EXPECT_EQ(texts_of(points, PKT.pkt), expected) << search.rule;
    }
}

// Latin keys turn into the Cyrillic letters at the same place, and a trailing space is dropped.
// Letters that are Cyrillic already stay. Without a given case each word gets a capital and the
// rest becomes small.
TEST(Retyping, FollowsTheKeys) {
    EXPECT_EQ(prrw("Rjkjc ", LetterCase::as_typed), "Колос");
    EXPECT_EQ(prrw("dfi ysd[", LetterCase::as_typed), "ваш нiвХ");
    EXPECT_EQ(prrw("м'ясо лiс", LetterCase::capitals), "М'ЯСО ЛIС");
    EXPECT_EQ(prrw("НОВА зоря1"), "Нова Зоряо");
    EXPECT_EQ(prrw("i", LetterCase::small), "i");
}

TEST_F(Organisations, BirthdaysRunOverTheNewYear) {
    // Seen from 20 December 2024, 5 January is 11 + 5 = 16 days away and 20 January 31 days. 21
    // January is one day too far, 19 December has just passed, and a birthday without a day can't
    // be placed.
    const std::array<int, 3> born[] = {{20, 1, 1970}, {5, 1, 0}, {19, 12, 0}, {21, 1, 0}, {0, 12, 0}};
    for (const auto& [dd, mm, yyyy] : born) {
        add(GOSP, {{GOSP.gospname, "Нива"},
                   {GOSP.rai, nizhyn},
                   {GOSP.kerivn, "Мороз Петро Іванович"},
                   {GOSP.dd, dd},
                   {GOSP.mm, mm},
                   {GOSP.yyyy, yyyy},
                   {GOSP.oblcentr, dd == 20}});
    }
    const Report coming = kerivn(tables, {2024, 12, 20});
    EXPECT_THAT(texts_of(coming.rows, "dn"), ElementsAre("16", "31"));
    // Without a year of birth the date is given as day and month only.
    EXPECT_THAT(texts_of(coming.rows, "dt"), ElementsAre("5 січня", "20/01/1970"));
    EXPECT_THAT(texts_of(coming.rows, "dayname"), ElementsAre("Недiля", "Понедiлок"));
    // A farm marked with oblcentr is listed without its region.
    EXPECT_THAT(texts_of(coming.rows, "addr"), ElementsAre("Чернігівська обл., Ніжинський,Нива", "Ніжинський,Нива"));
    // The full list keeps all five: the one without a day first, then January by day, then 19
    // December.
    EXPECT_THAT(texts_of(kerivna(tables, {2024, 12, 20}).rows, GOSP.dd), ElementsAre("0", "5", "20", "21", "19"));

    desktop.preview(coming);
    EXPECT_TRUE(previewed().contains("05/01/2025"));
    run(cmd::kerivna);
    EXPECT_TRUE(previewed().contains("20 січня 1970"));
    run(cmd::kerivn_at_start);
    EXPECT_THAT(dialogs.told(), ElementsAre("Відсутні дані про дні народження в найближчий місяць!"));
}

// Two orders for points of one farm list that farm once. A balance of 5 counts as a dealing, but a
// balance row without an amount does not, so that farm is missing.
TEST_F(Organisations, DealingsAreDocumentsOrOpeningBalances) {
    order(zoria_1, {}, 1);
    order(zoria_2, {}, 1);
    add(OB_SB, {{GOSP.gosp, kolos}, {OB.ost, 5}});
    add(OB, {{GOSP.gosp, petrenko}});
    EXPECT_THAT(texts_of(gosp_o(tables).rows, GOSP.gospname), ElementsAre("ПСП \"Колос\"", "ТОВ \"Зоря\""));
    answer<Corgp>([this](Corgp&) {
        type("{Down}{Enter}{F5}");
        EXPECT_TRUE(previewed().contains("Всього організацій: 1"));
    });
    run(cmd::gosp_o, "{Esc}{Esc}");
}

TEST_F(Directories, ADefaultPositionLeftInAlldatMovesToTheDataFolder) {
    set_default_position(session, position_of(place_of_farm(tables, known::zoria)));
    const TableRef own = in_folder("DATA", CORGPX);
    const TableRef stray = in_folder("ALLDAT", CORGPX);
    // Leaves the position in ALLDAT alone, as the test needs it. The copy comes before the drop,
    // because afterwards there would be nothing to copy from.
    Transaction change(tables);
    change.copy(own, stray);
    change.drop(own);
    change.commit();

    // Reading the position is what moves the table, so this must come before the two checks of
    // where it is.
    EXPECT_EQ(default_position(session)[Level::farm], known::zoria);
    EXPECT_TRUE(tables.exists(own));
    EXPECT_FALSE(tables.exists(stray));
}

}  // namespace
}  // namespace kriostor
