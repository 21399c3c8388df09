/*
 * Drives the technicians' forms with keystrokes and clicks, then checks the screen, the messages
 * and the stored tables. Data comes in through the forms or straight through add(), and the
 * balances are read back with tso_y() and tso_y_closing(). An answer() or dialogs.answers has to
 * be set before the keys that open the dialog, and expected messages are taken with
 * dialogs.told().
 */
#include "stock/commands.h"
#include "technicians/forms/opening_form.h"
#include "technicians/forms/register_forms.h"
#include "technicians/forms/report_form.h"
#include "technicians/forms/semen_line_dialog.h"
#include "technicians/reconciliation.h"
#include "technicians_fixture.h"
#include "vet/forms/goods_dialogs.h"

namespace kriostor {
namespace {

using namespace known;
using testing::ElementsAre;

class TechnicianForms : public TechniciansTest {
protected:
    void run(const char* command) { desktop.commands.run(Command<>{command}); }
};

// The documents build on one another, so their order matters: the second report, the statement and
// the closing must agree on 13 granules and 38 straws. Talons run through as well: 1-10 from the
// opening and 11-50 issued, less 1-12 used, leave 13-50.
TEST_F(TechnicianForms, TypedDocumentsGiveTheClosingDosesOfTheReconciliation) {
    run("ostdoz");
    type("{Ins}0003{Tab}10{Tab}20{Tab}1{Tab}40{Tab}{Enter}{Esc}");
    click("+");
    type("1-10{Tab}");
    picture("ostdoz");
    type("{Ins}{Esc}");
    add(BANK, {{"bull", thunder}, {"fas", granules}, {"doz", 100}});
    add(BANK, {{"bull", thunder}, {"fas", straws}, {"doz", 100}});
    update(tables[ORDX].first(), {{ORDX.new_nom, true}, {ORDX.double_, false}});
    add_stock_commands(desktop);
    run("ord");
    type("{Ins}10012024{Tab}{Tab}{Tab}3{Tab}4711{Tab}15{Tab}{Enter}{Ins}");
    type("{Ins}29022024{Tab}{Tab}{Tab}3{Tab}4711{Tab}{Down}30{Tab}{Enter}{Ins}{Esc}");
    EXPECT_THAT(listed(tables[ORD], {"pkt", "fas", "doz"}), ElementsAre("3|1|15", "3|3|30"));

    run("spis");
    type("{Ins}05022024{Tab}3{Tab}1{Tab}2{Tab}{Enter}4711{Tab}3{Tab}{Tab}{Enter}{Esc}");
    picture("spis");
    type("{Ins}{Esc}");
    run("talon");
    type("{Ins}3{Tab}09012024{Tab}11-50");
    picture("talon");
    type("{Ins}{Esc}");

    run("tso");
    type("{Ins}3{Tab}01012024{Tab}31012024{Tab}{Tab}{Tab}{Tab}3{Tab}4{Tab}5{Tab}300{Tab}4{Tab}1{Tab}2{Tab}80,5{Tab}");
    type("2.5{Tab}1.2{Tab}1{Tab}0.75{Tab}01022024{Tab}17{Tab}{Tab}1-12{Tab}");
    EXPECT_EQ(text_of("Зарплата"), "11.85");
    EXPECT_EQ(text_of("Різниця"), "3");
    // Set before the Enter below that opens the dialog; the keys and clicks inside act on it until
    // its Esc.
    answer<SemenLineDialog>([this](auto&) {
        type("4711{Tab}12{Tab}3{Tab}");
        picture("v_tsob");
        type("{Tab}{Enter}");
        // The bull is forgotten with its number, so a second press adds nothing.
        click("Зробити вибір");
        type("{Esc}");
    });
    type("{Enter}");
    // The 3 shown before is gone once the semen line with 3 in gol has been added.
    EXPECT_EQ(text_of("Різниця"), "");
    click("Стандарт");
    // Pressing again must not double the set: the four goods stand once in the list below.
    click("Стандарт");
    picture("tso");
    type("{Ins}");
    EXPECT_THAT(listed(tables[TSOD], {"tso", "sp_vet", "namep", "kol", "gol"}),
                ElementsAre("1|1|Сперма Грім №4711|12|3", "1|2|Піпетки|5|0", "1|2|Рукавиці|12|0", "1|2|Ампули|5|0",
                            "1|2|Чохли|7|0"));

    // 30/01/2024 falls inside the stored period, hence the message; the next keys give 31/01/2024
    // as the start instead.
    type("{Ins}3{Tab}30012024{Tab}");
    EXPECT_THAT(dialogs.told(), ElementsAre("По даному технiку вже введено звiт з 01/01/2024 по 31/01/2024!"));
    type("31012024{Tab}29022024{Tab}{Tab}{Tab}{Tab}9{Tab}6{Tab}3{Ins}");
    // Granules 10 + 15 - 5 - 1 - 6, straws 20 - 7 + 30 - 2 - 3.
    EXPECT_EQ(text_of("Гранули: залишок"), "13");
    EXPECT_EQ(text_of("Пайєти: залишок"), "38");
    std::vector<Row> statement = tso_y(tables, {}, {2024, 3, 1}).lines.rows;
    // Keeps the lines with the closing balance of doses.
    std::erase_if(statement, [](const Row& line) { return line["kod"] != 20; });
    EXPECT_THAT(listed(statement, {"gosp", "ost1", "ost3"}), ElementsAre("12|13|38"));
    const TechnicianBalances closing = tso_y_closing(tables, 2024);
    EXPECT_THAT(listed(closing.tOST3, {"ost1", "ost3"}), ElementsAre("13|38"));
    EXPECT_THAT(listed(closing.TAL3, {"txt"}), ElementsAre("13-50;"));
    EXPECT_THAT(listed(tables[SPISD], {"spis", "gosp", "bull", "fas", "kol"}), ElementsAre("1|12|1|1|3"));

    dialogs.answers = {true};
    // The confirmed deletion takes the report's TSOD lines along; report 2 has none and stays.
    type("{Home}{Del}");
    // Takes the messages without checking them, as any left over would fail the test at its end.
    dialogs.told();
    EXPECT_THAT(listed(tables[TSO], {"tso"}), ElementsAre("2"));
    EXPECT_TRUE(tables[TSOD].empty());
}

// The number expected is the lowest one free: 2 and 3 leave 1, while 1, 7 and 2 leave 3. With 1, 3
// and 2 stored the first gap is 4, in whatever order they were added.
TEST_F(TechnicianForms, ReportNumbersFollowTheLastStored) {
    for (const auto& [stored, next] :
         {std::pair<std::vector<int>, int>{{}, 1}, {{2, 3}, 1}, {{1, 7, 2}, 3}, {{1, 3, 2}, 4}}) {
        // Never committed, so the next case starts again from empty tables; the rows are read back
        // through the transaction itself.
        Transaction dropped(tables);
        for (const int tso : stored) dropped.append(TSO, {{TSO.tso, tso}});
        EXPECT_EQ(next_report_number(dropped[TSO], dropped[TSOD]), next);
    }
}

// Entering a point whose farm already has an opening is refused, and the form goes to that opening
// instead: point 2 brings up the 7 granules and the two talon lists of zoria.
TEST_F(TechnicianForms, ATechnicianHasOneOpeningBalanceWhichTakesItsLinesAlong) {
    add(OTSO, {{"gosp", zoria}, {"ost1", 7}});
    add(OTSOD, {{"gosp", zoria}, {"mat", gloves}, {"sp_vet", 2}, {"kol", 5}});
    add(OTSO, {{"gosp", kolos}});
    for (const char* list : {"1-5;", "7-9;"}) add(OTALON, {{"gosp", zoria}, {"talon", list}});
    auto& form = open<OstdozForm>(OstdozForm::ostdoz);
    type("{Ins}2{Tab}");
    EXPECT_THAT(dialogs.told(), ElementsAre(second_opening_refusal));
    EXPECT_FALSE(form.editing());
    EXPECT_EQ(text_of("Необлицьовані гранули"), "7");
    EXPECT_EQ(grid(1).row_count(), 2);

    // Changing the technician to point 3 has to rewrite the owner in the lines too, so the gloves
    // move to 12.
    type("+3{Ins}");
    EXPECT_THAT(listed(tables[OTSOD], {"gosp", "kol"}), ElementsAre("12|5"));

    type("{Ins}5{Tab}");
    // Stored after the form has accepted point 5, so only a second check on saving can catch it.
    // The table then holds three openings, not four.
    add(OTSO, {{"gosp", namesake}});
    type("{Ins}");
    EXPECT_TRUE(dialogs.told().join("").contains(second_opening_refusal));
    EXPECT_EQ(tables[OTSO].size(), 3);
    type("{Esc}");
}

// Balance and lines are saved together or not at all: one locked line must also hold back the new
// balance, which was free to write.
TEST_F(TechnicianForms, AFailedSaveWritesNeitherTheBalanceNorItsLines) {
    add(OTSO, {{"gosp", petrenko}, {"ost1", 7}});
    add(OTSOD, {{"gosp", petrenko}, {"mat", gloves}, {"sp_vet", 2}, {"kol", 5}});
    run("ostdoz");
    {
        OtherPc other(tree, session);
        // Held until the end of the block, so the same save goes through afterwards with the
        // values still in the form.
        const Hold lock = other.tables.lock(other.tables[OTSOD].first());
        type("+{Tab}9{Tab}{Tab}8{Ins}");
        EXPECT_THAT(dialogs.told(), ElementsAre("Неможливо обновити таблицю: Запис використовується іншим"));
        EXPECT_THAT(listed(tables[OTSO], {"ost1"}), ElementsAre("7"));
        EXPECT_THAT(listed(tables[OTSOD], {"kol"}), ElementsAre("5"));
    }
    type("{Ins}");
    EXPECT_THAT(listed(tables[OTSO], {"ost1"}), ElementsAre("9"));
    EXPECT_THAT(listed(tables[OTSOD], {"kol"}), ElementsAre("8"));
}

// A refused save keeps the entered goods line, and it is stored under technician 12 once point 3
// is given.
TEST_F(TechnicianForms, ABalanceWithLinesNeedsItsTechnician) {
    run("ostdoz");
    type("{Ins}");
    answer<VNakld>("1{Tab}5{Tab}{Enter}{Esc}");
    click("Ввод нових веттоварів");
    type("{Ins}");
    EXPECT_THAT(dialogs.told(), ElementsAre("Вкажіть пункт техніка."));
    EXPECT_TRUE(tables[OTSO].empty() && tables[OTSOD].empty());
    type("3{Tab}{Ins}");
    EXPECT_THAT(listed(tables[OTSOD], {"gosp", "kol"}), ElementsAre("12|5"));
}

TEST_F(TechnicianForms, TheSearchGoesToTheOpeningOfAPointsFarm) {
    add(OTSO, {{"gosp", zoria}, {"ost1", 7}});
    add(OTSO, {{"gosp", kolos}, {"ost1", 9}});
    run("ostdoz");
    for (const QString& pkt : {zoria_2, petrenko_1}) {
        // Takes the place of the fixture's handler, which picks nothing. The first point's farm
        // has an opening; the second's has none, so that search gives the one message and leaves
        // the form on the 7.
        desktop.commands.add(cmd::pick_point, [pkt](const QString&) { return pkt; });
        click("Пошук");
        EXPECT_EQ(text_of("Необлицьовані гранули"), "7");
    }
    EXPECT_THAT(dialogs.told(), ElementsAre("Пошук закінчився невдачею :("));
}

// Running the form gives the year's folder its own copy of NEW_VET. The row added to the common
// table afterwards must not reach that copy, so the count taken beforehand still holds.
TEST_F(TechnicianForms, AClosedYearGetsTheStandardSetOnce) {
    copy_data_to("DATA23");
    tree.host.remove_file("DATA23\\NEW_VET.DBF");
    tables.set_data_folder("DATA23");
    const int goods = tables[NEW_VET].size();
    run("tso");
    add(NEW_VET, {{"mat", gloves}});
    provide_standard_set(tables);
    EXPECT_EQ(tables[in_folder("DATA23", NEW_VET)].size(), goods);
}

TEST_F(TechnicianForms, ShortOpeningLinesAreUpgradedAndTheOldVariantKeepsWhatItHides) {
    Transaction change(tables);
    // Recreates the table without sp_vet, namep and od_vim, the columns that the upgrade has to
    // supply.
    change.create(OTSOD, {OTSOD.gosp, OTSOD.mat, OTSOD.kol, OTSOD.matname, OTSOD.sht});
    change.append(OTSO, {{"gosp", petrenko}});
    change.append(OTSOD, {{"gosp", petrenko}, {"mat", " 999"}, {"kol", 2}, {"matname", "Забуте"}, {"sht", "кг"}});
    change.append(OTSOD, {{"gosp", petrenko}, {"mat", gloves}, {"kol", 5}});
    change.commit();
    set_year(2007);
    run("ostdoz");
    EXPECT_EQ(grid().row_count(), 1);
    // Changes the gloves, the one line in the grid. Saving must also keep the hidden line of goods
    // 999, whose name and unit come from matname and sht; the gloves have neither there and get
    // theirs filled in.
    type("+{Tab}{Tab}{Tab}8{Ins}");
    EXPECT_THAT(listed(tables[OTSOD], {"sp_vet", "namep", "od_vim", "kol"}),
                ElementsAre("2|Забуте|кг|2", "2|Рукавиці|штук|8"));
}

// A piece that cannot be read does not stop the save. Of 1-10,20-30;40 the 40 is counted, while
// the piece with the comma is carried on as text and listed under the technician's name.
TEST_F(TechnicianForms, AMalformedTalonListIsReportedAndKept) {
    run("talon");
    type("{Ins}3{Tab}09012024{Tab}1-10,20-30;40{Ins}");
    EXPECT_TRUE(dialogs.told().join("").contains("1-10,20-30"));
    const TechnicianBalances closing = tso_y_closing(tables, 2024);
    EXPECT_THAT(listed(closing.TAL3, {"txt"}), ElementsAre("40;1-10,20-30;"));
    EXPECT_THAT(closing.unreadable_talons, ElementsAre("Петренко І.І.: 1-10,20-30"));
}

}  // namespace
}  // namespace kriostor
