/*
 * Drives the subsidy windows as a clerk would: run to a target sum, save the run as a portion,
 * mark it compensated, run again for what is still due. Grid 0 lists the waiting portions and grid
 * 1 the compensated ones, and each run claims only what the compensated ones have not covered. The
 * expected sums therefore depend on the steps before them, and the steps of a test cannot be
 * reordered. Another PC and a truncated file supply the cases in which a portion changes behind
 * the window's back.
 */
#include "subsidies/forms/managers.h"

#include <QMenu>

#include "foundation/command_ids.h"
#include "foundation/menu_commands.h"
#include "subsidies/commands.h"
#include "subsidies_fixture.h"
#include "support/layouts.h"

namespace kriostor {
namespace {

class Managers : public SubsidiesTest {
protected:
    // The 300 doses at 9.00 make 2700.00 due. The heads, 100 at 30.00 and 40 at 25.00, make
    // 4000.00.
    Managers() {
        add_subsidies_commands(desktop);
        stock(thunder, straws, 1000);
        order(day(1, 2), zoria_1, thunder, 100);
        order(day(5, 2), kolos_1, thunder, 200);
        heads(petrenko, thunder, 100);
        heads(petrenko, baron, 40);
    }

    /// Runs to a target and gives the total shown.
    QString run(const QString& target) {
        click("Необхідна сума дотації");
        type("{Ctrl+A}" + target + "{Tab}");
        click("Звіт");
        previewed();
        // Drops the caption's words and the spaces between thousands, leaving a figure such as
        // 1008.00.
        return text_of("Сума дотації").remove(QRegularExpression("[^0-9.]"));
    }
    // The portion has to be saved first, since the second button moves a waiting portion to the
    // compensated list.
    void save_and_compensate() {
        click("Зберегти дану дотацію");
        click("Вибрати файл дотації");
    }
    /// Prints from the shortcut menu of the compensated list.
    std::string print(const QString& prompt) {
        QWidget* view = grid(1).widget();
        view->customContextMenuRequested({});
        // Owning the menu deletes it at the end of the call. Left under the view, it could be
        // found again by the next call in place of the new one.
        const std::unique_ptr<QMenu> menu(view->findChild<QMenu*>());
        menu->hide();
        for (QAction* action : menu->actions()) {
            // The whole text has to match, because one prompt is the beginning of another that
            // ends in "(без 7,3 мол)".
            if (action->text() == prompt) action->trigger();
        }
        return previewed().toStdString();
    }
};

TEST_F(Managers, EveryLayoutIsSound) {
    EXPECT_THAT(layout_faults(), IsEmpty());
}

TEST_F(Managers, DosesAreClaimedOnceOverSeveralPortions) {
    session.user.is_privileged = true;
    desktop.commands.run(cmd::dot);
    picture("dot_new");
    // 111 doses would give 999.00, so 112 are taken. The other 188 make the 1692.00 of the next
    // run.
    EXPECT_EQ(run("1000"), "1008.00");
    EXPECT_EQ(text_of("Порція"), "DT_24_01");
    save_and_compensate();
    EXPECT_EQ(grid(1).texts(0).last(), "1.01 тис. грн. - за січень - березень 2024р.");
    EXPECT_EQ(run("0"), "1692.00");
    click("Зберегти дану дотацію");
    picture("dot");
    click("Вибрати всі дотації");
    EXPECT_EQ(run("0"), "0.00");

    EXPECT_THAT(print("Надрукувати архівну порцію"), HasSubstr("| 188 |"));
    for (const char* prompt : {"Надрукувати повний список відшкодування", "Зведена форма", "Повний список - по бугаях",
                               "Договори, ветсвідоцтва"}) {
        // 112 and 188 doses: these lists take both portions together, unlike the archived one
        // above.
        EXPECT_THAT(print(prompt), HasSubstr("Всього | 300 |")) << prompt;
    }
    EXPECT_THAT(print("Повний список 40/60"), testing::Not(HasSubstr("Грім")));
    // 60 less 6 and 4 leaves the 50 in doz. Those 6 and 4 are the 10 in the sheet below.
    add(SPER, {{SPER.dat, day(3, 2)},
               {SPER.bull, thunder},
               {SPER.fas, straws},
               {SPER.pdoz, 60},
               {SPER.bdoz, 6},
               {SPER.kcdoz, 4},
               {SPER.doz, 50}});
    dialogs.answers = {true};
    // 1,000 at the start + 60 collected − 300 sold − 10 culled or set aside at collection = 750 at the end.
    EXPECT_THAT(print("Відомість руху сперми (Дод.11)"),
                testing::AllOf(HasSubstr("| 1 000 | 60 |  | 300 |  | 10 |  | 750 | 300 |"), HasSubstr("Колос")));
    EXPECT_THAT(dialogs.told(), ElementsAre("Показувати релізацію по договорах?"));

    // Puts the last portion back among the waiting ones, where it can be deleted. Its 1692.00 fall
    // due again and its number is free for the next run.
    click("Відмінити вибір файлу дотації");
    dialogs.answers = {true};
    grid(0).focus();
    type("{Del}");
    EXPECT_THAT(dialogs.told(), ElementsAre("Ви дійсно хочете вилучити файл DT_24_02"));
    EXPECT_EQ(run("0"), "1692.00");
    EXPECT_EQ(text_of("Порція"), "DT_24_02");
    click("Відмінити вибір повністю");
    EXPECT_EQ(run("0"), "2700.00");
}

TEST_F(Managers, HeadsAreClaimedOnceAndAPrintoutDoesNotChangeWhatIsSaved) {
    desktop.commands.run(cmd::dotps);
    // 55 and 22 heads make 2200.00, and the beef row gives up 8.
    EXPECT_EQ(run("2000"), "2000.00");
    save_and_compensate();
    set_bull(thunder, {{BULL.klich, "Буревій"}, {BULL.d_dot, "  6"}});
    // 45 heads of the renamed bull and 26 of Барон are left: 1350.00 + 650.00. The 55 already paid
    // are still taken off under his new name.
    EXPECT_EQ(run("0"), "2000.00");
    EXPECT_THAT(print("Повний список - по бугаях"), HasSubstr("Всього | 69 |"));
    // The bull now in category 6 drops out with his 55 heads, leaving the 14 of Барон.
    EXPECT_THAT(print("Надрукувати повний список відшкодування (без 7,3 мол)"), HasSubstr("Всього | 14 |"));
    save_and_compensate();
    picture("dotps");
    // 69 heads of the first portion and 71 of the second.
    EXPECT_THAT(print("Надрукувати повний список відшкодування"), HasSubstr("Всього | 140 |"));
    EXPECT_EQ(run("0"), "0.00");
}

TEST_F(Managers, SavingAgainTellsWhereTheRunWentWhenAnotherPcTookItsPortion) {
    desktop.commands.run(cmd::dot);
    run("0");
    click("Зберегти дану дотацію");
    OtherPc other(tree, session);
    Portions theirs(other.session, per_dose);
    // Read before the portion is removed, so that the same rows can come back under the same name.
    // Neither name nor contents then tells the window that the portion is no longer its own.
    const WorkTable same_run = theirs.rows_of("DT_24_01");
    theirs.remove("DT_24_01");
    theirs.save(same_run, "їхня");
    click("Зберегти дану дотацію");
    EXPECT_THAT(dialogs.told(), ElementsAre("Порцію DT_24_01 тим часом змінено або вилучено на іншому комп'ютері, її "
                                            "не змінено.\nДотацію збережено як порцію DT_24_02."));
    EXPECT_EQ(text_of("Порція"), "DT_24_02");
    // Compensates both waiting portions, the window's own DT_24_02 among them, so the next save
    // has to be refused.
    theirs.compensate(theirs.waiting());
    click("Зберегти дану дотацію");
    EXPECT_THAT(dialogs.told(), ElementsAre("Порцію DT_24_02 вже компенсовано. Порцію не збережено."));
}

TEST_F(Managers, ADamagedPortionStopsTheRunAndLeavesNothingToSave) {
    for (const auto& [command, file] : {std::pair(cmd::dot, "ROB\\DT_24_01.DBF"), {cmd::dotps, "ROB\\DP_24_01.DBF"}}) {
        desktop.commands.run(command);
        run("0");
        save_and_compensate();
        // Cuts 40 bytes off the end of a portion already compensated, which the next run has to
        // read in order to net it.
        session.host.write_file(file, session.host.read_file(file).chopped(40));
        // Clicked directly, as run() waits for a preview and this run ends in a message.
        click("Звіт");
        EXPECT_THAT(dialogs.told().join("").toStdString(), HasSubstr("_24_01"));
        EXPECT_FALSE(control("Зберегти дану дотацію").is_visible());
        click("Відмінити вибір файлу дотації");
        EXPECT_THAT(grid(0).texts(0).last().toStdString(), HasSubstr("пошкоджено"));
        type("{Esc}");
    }
}

TEST_F(Managers, TheBullCardsReportAsksWhichBullsToList) {
    // The answer is set up before the command, which opens the dialog while it runs.
    answer<FmBlank>([&](FmBlank&) {
        type("{Down}");
        click("Зробити вибір");
    });
    desktop.commands.run(cmd::bank_dot);
    EXPECT_THAT(previewed().toStdString(), HasSubstr("(наявна сперма)"));
}

}  // namespace
}  // namespace kriostor
