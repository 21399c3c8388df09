/*
 * Runs report commands through the desktop's command table and reads what the user would get: a
 * preview, a message or an Excel file. Modal dialogs stop a command until they are closed, so
 * their answers are queued before `run`, in the order in which the dialogs will open. The two
 * orders differ in bull, month, packaging and farm, which lets the text of a preview show which of
 * them a report took in.
 */
#include "reports/commands.h"

#include "directories/forms/organisations_form.h"
#include "foundation/forms/browse_form.h"
#include "foundation/menu_commands.h"
#include "sales_fixture.h"
#include "support/layouts.h"
#include "support/outside.h"

namespace kriostor {
namespace {

using testing::AllOf;
using testing::Not;

class ReportCommands : public SalesTest {
protected:
    ReportCommands() {
        add_reports_commands(desktop);
        session.zv_mis = 3;
        stock(thunder, straws, 100);
        stock(baron, granules, 50);
        order(day(1, 2), zoria_1, thunder, 10);
        order(day(4, 3), kolos_1, baron, 4, {{ORD.fas, granules}});
    }
    void run(Command<> command) { desktop.commands.run(command); }
    /// Presses "Зробити вибір" in the next dialog of a kind that has no name outside its file.
    void choose(const QString& keys = {}, const QString& picture_name = {}) {
        // The answer runs after this method has returned, so it keeps copies of both strings;
        // references to default or temporary arguments would be dead by then.
        answer<FmBlank>([=, this](FmBlank&) {
            type(keys);
            if (!picture_name.isEmpty()) picture(picture_name);
            click("Зробити вибір");
        });
    }
    void read_modal_preview(QString& text) {
        // Here the text is captured by reference, so the caller's variable must outlive the
        // command that opens the preview.
        answer<PreviewForm>([&](PreviewForm&) { text = previewed(); });
    }
};

TEST_F(ReportCommands, EveryLayoutIsSound) {
    EXPECT_THAT(layout_faults(), IsEmpty());
}

TEST_F(ReportCommands, APackagingCaptionHeadsOnlyItsOwnReport) {
    choose();
    // The command asks twice; the second dialog takes the packaging, where one step down selects
    // straws.
    choose("{Down}", "vib_fas");
    run(cmd::vikor_s);
    EXPECT_THAT(previewed().toStdString(), AllOf(HasSubstr("(пайєти)"), HasSubstr("Грім"), Not(HasSubstr("Барон"))));
    // Nothing is queued, as this report asks no questions. The packaging chosen before must affect
    // neither its heading nor its rows.
    run(cmd::vikor_year);
    EXPECT_THAT(previewed().toStdString(), AllOf(Not(HasSubstr("(пайєти)")), HasSubstr("Барон")));

    // Escape in the first dialog abandons the command, so no preview may open.
    keys_ahead("{Esc}");
    run(cmd::vikor_s);
    EXPECT_EQ(desktop.front(), nullptr);
}

TEST_F(ReportCommands, APreviewKeepsItsOwnRowsWhileTheSameReportRunsAgain) {
    const QStringList lasting = session.host.files_in("ROB");
    for (const char* packaging : {"{Down}", "{Down}{Down}"}) {
        choose();
        choose(packaging);
        run(cmd::vikor_s);
    }
    // The previews are read newest first: granules, then straws. Once both are done, ROB must hold
    // the same files as before.
    EXPECT_THAT(previewed().toStdString(), AllOf(HasSubstr("(гранули)"), HasSubstr("Барон"), Not(HasSubstr("Грім"))));
    EXPECT_THAT(previewed().toStdString(), AllOf(HasSubstr("(пайєти)"), HasSubstr("Грім"), Not(HasSubstr("Барон"))));
    EXPECT_EQ(session.host.files_in("ROB"), lasting);
}

TEST_F(ReportCommands, TheTreeAndABullsCardStartTheListByBull) {
    QString text;
    answer<Corgp>("{F5}{Esc}");
    choose();
    read_modal_preview(text);
    run(cmd::sper_zvb);
    // 10 doses in January and 4 in March make 14, at 12.00 each 168.00.
    EXPECT_THAT(text.toStdString(), AllOf(HasSubstr("за січень - березень 2024р."), HasSubstr("Всього | 14 | 168.00")));

    choose();
    read_modal_preview(text);
    // The bull is handed over with the command, so no answer for the tree is queued this time.
    desktop.commands.run(cmd::sper_zvb_of_bull, baron);
    EXPECT_THAT(text.toStdString(), HasSubstr("Всього | 4 | 48.00"));
}

TEST_F(ReportCommands, AShortYearMeansThisCentury) {
    QString text;
    choose("23", "vib_daty");
    read_modal_preview(text);
    run(cmd::zakr_bull);
    EXPECT_THAT(text.toStdString(), HasSubstr("за 2023 рік"));
}

TEST_F(ReportCommands, AnEmptyMonthOfReturnsIsToldUnderItsPeriod) {
    choose();
    run(cmd::povern);
    EXPECT_EQ(dialogs.messages.back().caption, "за березень 2024р.");
    EXPECT_EQ(dialogs.told().size(), 1);

    order(day(5, 3), zoria_1, thunder, 6, {}, POVERN);
    // This one dose must stay out of the total, which is 6 and not 7.
    order(day(5, 3), zoria_1, "  777", 1, {}, POVERN);
    choose();
    run(cmd::povern);
    EXPECT_THAT(previewed().toStdString(), HasSubstr("Всього | 6"));
}

TEST_F(ReportCommands, TheExcelFileHoldsWhatTheGridHeld) {
    // The copied orders keep their 2024 dates and still fill doz23, so that column goes by the
    // folder.
    copy_data_to("DATA23");
    session.settings.pbeg = 2023;
    const QString file = session.host.host_path("ROB\\regions.xls");
    dialogs.paths = {file};
    choose();
    answer<BrowseForm>([&](BrowseForm&) {
        // Two tabs lead to doz_y in the first row, where 77 replaces the 4 doses sold. The file
        // must show the edited figure.
        type("{Tab}{Tab}77");
        picture("spero_y");
        click("Вихід");
    });
    run(cmd::spero_y);
    EXPECT_EQ(run_python("import xlrd\nfor row in xlrd.open_workbook(sys.argv[1]).sheet_by_index(0).get_rows():\n"
                         "    print(*(cell.value for cell in row))",
                         {file}),
              "countrynam oblname doz_y doz23\nУкраїна Київська 77.0 4.0\nУкраїна Чернігівська 10.0 10.0");
}

}  // namespace
}  // namespace kriostor
