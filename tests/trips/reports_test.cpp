/*
 * Checks the printed trip plan, the debtors report and three exported workbooks against a small
 * set of farms, trips, runs and visits. The first test types most of its data through the forms,
 * so what it reads in the reports has passed through the windows and the tables. The others write
 * rows directly, then call the report functions or an export command. Previews are compared as
 * plain text, while workbooks are saved and read back through Python. An answer to a dialog has to
 * be registered before the command that opens it.
 */
#include "platform/text/strings.h"
#include "schema/directories_tables.h"
#include "schema/sales_tables.h"
#include "schema/settlements_tables.h"
#include "support/outside.h"
#include "trips/nitrogen_trips.h"
#include "trips/trip_reports.h"
#include "trips_fixture.h"

namespace kriostor {
namespace {

using namespace known;
using testing::ElementsAre;
using testing::HasSubstr;

class TripReports : public TripsTest {
protected:
    // The exported workbooks go to this folder; the first test looks there for the finished file
    // by its full name.
    TripReports() { session.settings.pcpath_e = "D:\\0\\"; }

    /// Writes the workbook for the working year, and gives these cells as openpyxl reads them.
    QStringList exported(Command<> command, const QString& cells) {
        // Registered ahead of the run, because the command opens its form and waits for the choice
        // before it writes anything.
        answer<Form>([this](Form&) { click("Зробити вибір"); });
        run(command);
        EXPECT_EQ(dialogs.told().filter("Тривалість").size(), 1);
        // An empty cell is printed as "-", so that a missing value keeps its place in the list; a
        // cell holding 0 would look the same.
        const QString script = "import openpyxl; sheet = openpyxl.load_workbook(sys.argv[1]).active\n"
                               "print(*(sheet[cell].value or '-' for cell in sys.argv[2].split()), sep='|')";
        return run_python(script, {dialogs.opened.value(dialogs.opened.size() - 1), cells}).split('|');
    }
};

TEST_F(TripReports, WhatIsTypedReachesBothReportsAndTheThreeWorkbooks) {
    // The debt puts this farm into the debtors report further down. Колос gets no balance, which
    // is why it must be absent there although it is on the same trip.
    add(OB, {{"gosp", zoria}, {"ost", 150}});
    run(cmd::rc);
    type("{Ins}{Enter}Ніжинський{Enter}{Enter}*{Enter}{Enter}");
    type("{Tab}{Ins}04/03/2024{Enter}{Enter}{Enter}{Ins}18/03/2024{Enter}20/03/2024{Enter}{Enter}{Tab}");
    // The picker command gives back whatever `picked` holds, so it is set before the key that asks
    // for a point.
    for (const QString& point : {zoria_1, kolos_1}) {
        picked = point;
        type("{Ins}");
    }
    picture("rc");
    type("{Tab}{Tab}{Tab}{Tab}{Enter}");
    const std::string plan = previewed().toStdString();
    // The run of one day prints as "4" and the run from 18/03 to 20/03 as "18-20", joined in the
    // one month they share.
    for (const char* text : {"за І півріччя 2024 року", "Липень 2024р.", "Ніжинський", "4, 18-20", "Ферма 1"}) {
        EXPECT_THAT(plan, HasSubstr(text));
    }

    answer<Form>([this](Form&) {
        picture("rc_5");
        type("{Enter}{Enter}{Enter}");
    });
    answer<Form>("{Enter}{Enter}");
    run(cmd::rc_5);
    const std::string debtors = previewed().toStdString();
    // The run of 18/03 - 20/03 begins inside this window and ends a day after it, yet it is listed
    // with its full dates.
    EXPECT_THAT(debtors, HasSubstr("з 16/03/2024р. по 19/03/2024р."));
    EXPECT_THAT(debtors, HasSubstr("18/03 - 20/03"));
    EXPECT_THAT(debtors, HasSubstr("150"));
    EXPECT_THAT(debtors, testing::Not(HasSubstr("Колос")));

    run(cmd::vidr);
    type("{Ins}2{Tab}05/03/2024{Tab}{Down}{Tab}{Down}{Down}{Tab}{Tab}договір");
    picture("vidr");
    type("{Ins}");
    // A visit just added leaves the point box empty; an edit shows the farm's first point again.
    EXPECT_EQ(text_of("Пункт"), "");
    type("+{Esc}");
    EXPECT_EQ(text_of("Пункт"), "1");
    type("{Ins}1{Tab}07/03/2024{Tab}{Down}{Tab}{Down}{Del}{Ins}");

    // Колос of Київська comes first, and Зоря after Петренко.
    const QString later = "(07/03/24 Коваль І.П. Інше)";
    const QString earlier = "(05/03/24 Коваль І.П., Ковальчук Н.Ю. Інше - договір)";
    // The farms start at row 6, so Колос is in row 6 and Зоря, the third, in row 8. E6 is empty
    // because the visits were all to Зоря, and E8 lists the later visit first.
    EXPECT_THAT(exported(cmd::vidr_mn, "A2 A8 B8 E8 E6"),
                ElementsAre("за період з 01/01/2024р. по 31/12/2024р.", "3",
                            "ТОВ \"Зоря\", Ніжинський р-н., Чернігівська обл.", later + earlier, "-"));
    EXPECT_THAT(exported(cmd::vidr_rc, "A1 E6"),
                ElementsAre("Рейси азоток по господарствах", "(18/03/24 Бондар О.І.)(04/03/24 Бондар О.І.)"));
    // This workbook joins both kinds of entry for a farm: runs in angle brackets, then visits in
    // round ones.
    EXPECT_THAT(exported(cmd::vidr_all, "E8"),
                ElementsAre("<18/03/24 Бондар О.І.><04/03/24 Бондар О.І.> " + later + ' ' + earlier));
    // Those four entries take at least five lines of 9 points.
    const QString height =
        "import openpyxl; print(openpyxl.load_workbook(sys.argv[1]).active.row_dimensions[8].height)";
    // Allows 11 points of height for a line of text, so the row must be higher than 55.
    EXPECT_GT(run_python(height, {dialogs.opened.last()}).toDouble(), 5 * 11);
    EXPECT_TRUE(tree.host.exists("D:\\0\\Відрядження (рейси) з 01.01.2024р. по 31.12.2024р..XLSX"));
}

TEST_F(TripReports, TheWorkbookGrowsWithTheFarmsAndLeavesOutRunsWithoutADriver) {
    for (int farm = 1; farm <= 9; ++farm) {
        // Codes 21 to 29 are padded to the four characters of a farm code. With the three farms of
        // the small directories they make twelve, in rows 6 to 17, and row 18 must stay empty.
        add(GOSP, {{"gosp", right_aligned(20 + farm, 4)}, {"gospname", QString("Явір %1").arg(farm)}, {"rai", nizhyn}});
    }
    add_point(tables, "   1", kolos_1);
    // The run is stored with no driver, so it must leave C6 empty in the row of Колос, the farm it
    // would visit.
    add_run(tables, "   1", {2024, 1, 9}, {});
    EXPECT_THAT(exported(cmd::vidr_rc, "C6 A17 B17 A18"),
                ElementsAre("-", "12", "Явір 9, Ніжинський р-н., Чернігівська обл.", "-"));
}

TEST_F(TripReports, LateMonthsShareTheSeventhColumn) {
    for (const QString& point : {zoria_1, zoria_2, petrenko_1}) add_point(tables, "   1", point);
    add_point(tables, "   2", kolos_1);
    add_run(tables, "   1", {2024, 1, 30}, {2024, 2, 2});
    add_run(tables, "   1", {2024, 7, 3}, {});
    add_run(tables, "   1", {2024, 11, 8}, {});
    add_run(tables, "   2", {2024, 12, 31}, {});

    const Report plan = rc_report(tables, DateRange::year(2024));
    EXPECT_EQ(plan.variables.at("pctitl").text(), "з 01/01/2024р. по 31/12/2024р.");
    // Runs of 3 July and 8 November both land in m7, as "3, 8". The run from 30 January to 2
    // February stays whole in the month it starts in, as "30-2".
    EXPECT_THAT(listed(plan.more_tables[0], {"raice", "m1", "m7"}), ElementsAre("1|30-2|3, 8", "2||31"));
    QStringList breaks;
    // The flags stand on the last row before a change. Trip 1 has three rows and trip 2 one, so
    // the third row ends the trip, and the last row of all has no flag.
    for (const Row& row : plan.rows) breaks << (row["ln"].flag() ? "trip" : row["lngosp"].flag() ? "farm" : "");
    EXPECT_THAT(breaks, ElementsAre("farm", "", "trip", ""));
    desktop.preview(plan);
    EXPECT_EQ(previewed().count("Дні рейсів"), 2);
    desktop.preview(rc_report(tables, DateRange::year(2020)));
    EXPECT_TRUE(previewed().contains("рейсів немає"));
}

TEST_F(TripReports, ABranchShowsItsHeadsBalanceAndInvoices) {
    update(tables[GOSP].find("gosp", kolos), {{"filiya", true}, {"gosp1", zoria}});
    add(OB, {{"gosp", zoria}, {"ost", 100}});
    add(OB, {{"gosp", kolos}, {"ost", 20}});
    add(OB, {{"gosp", petrenko}, {"ost", -7}});
    // Of these three invoices the report counts the 30 of 19/03. It leaves out the 400 of 20/03,
    // the last day of the window, and the 5000 made out to the branch itself.
    add(RFAKT, {{"pkt", zoria_2}, {"dat_rs", QDate(2024, 3, 19)}, {"suma", 30}});
    add(RFAKT, {{"pkt", zoria_2}, {"dat_rs", QDate(2024, 3, 20)}, {"suma", 400}});
    add(RFAKT, {{"pkt", kolos_1}, {"dat_rs", QDate(2024, 3, 18)}, {"suma", 5000}});
    for (const QString& point : {zoria_1, zoria_2, petrenko_1, kolos_1}) add_point(tables, "   1", point);
    add_run(tables, "   1", {2024, 3, 15}, {2024, 3, 17});
    add_run(tables, "   1", {2024, 3, 19}, {});

    const DateRange window{{2024, 3, 16}, {2024, 3, 20}};
    const auto rows = [&](Sector::Kind sector) {
        return listed(rc_5_report(session, window, {sector}).rows, {"gosp", "comments", "dt", "kt", "rah"});
    };
    // The balances of head and branch are added, 100 + 20 = 120, and both farms show that sum.
    // Зоря has two points on the trip and so two rows, the first marked as the main farm.
    EXPECT_THAT(rows(Sector::enterprise), ElementsAre("13|Філія|120|0|30", "11|Осн.|120|0|30", "11||120|0|30"));
    // A negative balance of -7 moves to the credit column as 7.
    EXPECT_THAT(rows(Sector::private_sector), ElementsAre("12||0|7|0"));
    desktop.preview(rc_5_report(session, {{2024, 3, 21}, {2024, 3, 25}}, {}));
    EXPECT_TRUE(previewed().contains("рейсів до господарств з боргом"));
}

}  // namespace
}  // namespace kriostor
