/*
 * Exports a department's timesheet to a workbook and checks its path, its cells and the notice of
 * the time taken. The sheet and personnel tables are committed first, and the finished file is
 * read back with openpyxl. Durations come out exact because elapsed time is measured against the
 * clock of the test tree.
 */
#include "foundation/timesheet.h"

#include "foundation/export_time.h"
#include "support/outside.h"
#include "support/session/installation.h"

namespace kriostor {
namespace {

using Timesheet = Installation;

TEST_F(Timesheet, GrowsWithTheDepartment) {
    const TableRef sheet("D:\\PAY\\RID\\TBL012");
    const TableRef personnel("DOV_TN");
    Transaction change(tables);
    change.create(sheet, {WholeField("tabn", 4), TextField("namep", 30), TextField("d1", 2), WholeField("m1", 2),
                          TextField("d16", 2)});
    change.create(personnel,
                  {WholeField("tabn", 4), TextField("namev", 30), WholeField("pos", 3), WholeField("pol", 1)});
    // Five workers push the last one down to row 33. Only 105 gets a personnel row, as only that
    // worker's cells are read below.
    for (int tabn = 101; tabn <= 105; ++tabn)
        change.append(sheet, {{"tabn", tabn}, {"namep", "Коваль"}, {"d1", "8"}, {"m1", 30}, {"d16", "Л"}});
    change.append(personnel, {{"tabn", 105}, {"namev", "Коваль Іван"}, {"pos", 3}, {"pol", 1}});
    change.commit();
    session.nyear = 2024;
    session.zv_mis = 2;
    session.settings.ppath1c = "D:\\0\\";
    session.settings.psname = "ПП \"Зоря\"";

    const QString path = tbl_xls(session, {"D:\\PAY\\", "TBL012", 105});
    // The quotes in psname are left out: Windows allows none in a file name.
    EXPECT_EQ(path, "D:\\0\\Табель по підрозділу 012 - ПП Зоря за лютий 2024 року.XLSX");
    EXPECT_EQ(dialogs.told(), QStringList{"Тривалість \n\nТривалість: 0 сек"});

    const QString script = "import openpyxl; sheet = openpyxl.load_workbook(sys.argv[1]).active\n"
                           "print(*(sheet[cell].value for cell in sys.argv[2].split()), sep='|')";
    // d1 and m1 print together as 8.3, the code Л prints as ТН, and U40 is the last day of a leap
    // February.
    EXPECT_EQ(run_python(script, {dialogs.opened.value(0), "C33 D33 E33 E34 E35 E36 D40 U40"}),
              "105|Ч|Р|8.3|ТН|-|Менеджер|29 лютого 2024 року");
}

TEST_F(Timesheet, TellsTheTimeTakenInMinutesAndSeconds) {
    const std::pair<int, QString> cases[] = {{65, "Тривалість: 1 хв 5 сек"}, {40, "Тривалість: 40 сек"}};
    for (const auto& [seconds, shown] : cases) {
        time_xls(session, tree.now.addSecs(-seconds), {});
        EXPECT_EQ(dialogs.told(), QStringList{"Тривалість \n\n" + shown});
    }
}

}  // namespace
}  // namespace kriostor
