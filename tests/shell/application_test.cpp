/*
 * Drives the whole application through typed keys, clicks and commands, and checks what the user
 * is told, what the tables hold and whether the program ends. Shell sets up two users; most tests
 * log in through start(), run commands or type, then read dialogs.told(), which empties the list
 * it returns. Keys and handlers for modal windows are queued before the call that opens the
 * window, because that call does not return until the window is done. The tests of rights and
 * roles skip the login and set session fields directly.
 */
#include "shell/forms/application.h"

#include "foundation/markers.h"
#include "foundation/menu_commands.h"
#include "schema/directories_tables.h"
#include "schema/foundation_tables.h"
#include "schema/shell_tables.h"
#include "shell/enterprise_data.h"
#include "shell/forms/enterprise_form.h"
#include "shell/forms/shutdown.h"
#include "shell/forms/start_screens.h"
#include "shell/menus.h"
#include "shell/pads.h"
#include "shell/session_register.h"
#include "shell/shell_commands.h"
#include "shell/tool_buttons.h"
#include "shell/users.h"
#include "stock/forms/dispatch_order_form.h"
#include "support/layouts.h"
#include "support/session/window_test.h"

namespace kriostor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The administrator (code 1, password "one") and a store clerk (code 2, password "two").
class Shell : public WindowTest {
protected:
    // The application member is built before this body runs, so the users and the NGOSP value are
    // written after its construction but before start(). The order of the add_user calls fixes the
    // codes and the places in the login list that the login keys count on.
    Shell() {
        session.user = {};
        add_user(session, {.pcuser = "Бондар І.М."}, "one");
        add_user(session, {.pcuser = "Коваль О.П.", .pnriv = 3, .is_buh = false, .is_vidr = false}, "two");
        update(tables[OD].find(OD.zn, "NGOSP"), {{OD.value, "Племсервіс"}});
    }

    void start_as_administrator() { start("{Enter}one{Enter}"); }
    void start_as_clerk() { start("{Down}{Enter}two{Enter}"); }
    void start(const QString& login_keys) {
        // The login is answered inside application.start(), so its keys must already be waiting.
        keys_ahead(login_keys);
        ASSERT_TRUE(application.start());
        // The morning's list of birthdays.
        desktop.commands.run(cmd::re_wi);
        // Drops the messages of the start, so that a test sees just its own.
        dialogs.told();
    }

    QStringList pads() {
        QStringList prompts;
        for (const QAction* pad : application.window().menuBar()->actions())
            prompts << QString(pad->text()).remove('&');
        return prompts;
    }
    void press_on_main_window(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        // Goes to the desktop area directly, whatever has the focus. sendEvent returns once the
        // key is handled, so the event can live on the stack.
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(desktop.area(), &event);
    }
    QStringList active_users() {
        QStringList names;
        for (const Row& row : registered_sessions(tables, false)) names << row[WK.user];
        return names;
    }
    QString setting(const char* key) { return tables[OD].find(OD.zn, key)[OD.value]; }

    // Needs the desktop of the base class, which is complete by the time members are built.
    Application application{desktop, {.version = {"8.0"}}};
};

/// The numbers, from 1, of the bars whose condition holds.
std::vector<int> enabled_bars(const std::vector<Bar>& bars, const Session& session) {
    // The number rises for every bar, but one with neither command nor popup is not listed, and a
    // bar without a condition counts as enabled. A command, a divider and a command give 1, 3.
    std::vector<int> numbers;
    for (int number = 1; const Bar& bar : bars) {
        if ((bar.command.name || !bar.popup.empty()) && (!bar.enabled || bar.enabled(session)))
            numbers.push_back(number);
        ++number;
    }
    return numbers;
}

TEST(Layouts, AllAreSound) {
    EXPECT_THAT(layout_faults(), IsEmpty());
}

TEST_F(Shell, BarsFollowTheRights) {
    // Bars are known here by position, so adding or moving one shifts the numbers after it in the
    // expected lists.
    session.user = {.is_buh = false, .is_krs = false, .is_lab = false, .is_vidr = false, .is_zakr = false};
    EXPECT_THAT(enabled_bars(dov_bars(), session), ElementsAre(3, 4, 6, 18, 19));
    session.user.is_buh = true;
    EXPECT_THAT(enabled_bars(vvod_bars(), session), ElementsAre(2, 3, 5, 7, 9, 15, 16, 17, 18, 20));
    EXPECT_THAT(enabled_bars(zvit_bars(), session), ElementsAre(3, 14, 15, 16, 17, 18, 19, 21, 23, 25));
    // The swap takes is_buh away and grants is_krs, leaving is_krs as the one right of the five
    // that is on.
    std::swap(session.user.is_buh, session.user.is_krs);
    EXPECT_THAT(enabled_bars(zvit_bars(), session), ElementsAre(1, 3, 5, 6, 7, 8, 9, 10, 11, 12));
}

/// What the toolbar leaves out, by tip ("K/D" for the role badge), and the pads of the PC's roles.
std::pair<QStringList, QStringList> role_dependent(const Session& session, const Commands& commands) {
    // Buttons without a condition are passed over, and pads outside the three prompts are ignored.
    // Both lists keep the order of the layout, and the comparison depends on it.
    QStringList hidden;
    for (const ToolButton& button : tool_buttons()) {
        if (button.shown && !button.shown(session)) hidden << (*button.tip ? button.tip : "K/D");
    }
    QStringList pads;
    for (const Bar& pad : menu_pads(session, commands)) {
        if (QStringList{"Дт-Кт", "Лабораторія / сервер", "ЖЦ"}.contains(pad.prompt)) pads << pad.prompt;
    }
    return {hidden, pads};
}

TEST_F(Shell, TheToolbarAndThePadsFollowThePcAndTheEdition) {
    const QString to_second = "Архівація файлів для ПК-Дт", from_main = "Доливка файлів з основного ПК на ПК-Дт",
                  by_ftp = "Отримати дані з Вербограда";
    const QStringList pair_pads = {"Дт-Кт", "ЖЦ"};
    struct Case {
        BaseRole pbase;
        bool plmain_pc;
        bool is_jh;
        QStringList hidden;
        QStringList pads;
    };
    // The button for the second PC is hidden for the single and second roles, the one from the
    // main PC for single and main. The download shows in the third case alone, where the main
    // role, plmain_pc and is_jh all hold.
    const Case cases[] = {
        {BaseRole::single, true, true, {"K/D", to_second, from_main, by_ftp}, {}},
        {BaseRole::main, true, false, {from_main, by_ftp}, pair_pads},
        {BaseRole::main, true, true, {from_main}, pair_pads},
        {BaseRole::main, false, true, {from_main, by_ftp}, pair_pads},
        {BaseRole::second, true, true, {to_second, by_ftp}, pair_pads},
    };
    for (const auto& [pbase, plmain_pc, is_jh, hidden, pads] : cases) {
        session.pbase = pbase;
        session.plmain_pc = plmain_pc;
        session.settings.is_jh = is_jh;
        EXPECT_EQ(role_dependent(session, desktop.commands), std::pair(hidden, pads));
    }

    // plmain_pc and is_jh keep the values of the last case, both true. The five fields change
    // together, so the expected lists show their joint effect: the role badge appears and the pair
    // pads give way to the laboratory one.
    session.pbase = BaseRole::second;
    session.user.is_buh = false;
    session.pls = LabRole::laboratory;
    session.settings.ppnakl_zved = true;
    session.pis_rf = false;
    EXPECT_EQ(role_dependent(session, desktop.commands),
              std::pair(QStringList{"Накладна на сперму", "Рахунок-фактура", to_second, by_ftp},
                        QStringList{"Лабораторія / сервер"}));
}

TEST_F(Shell, ThreeWrongPasswordsEndTheStartAndRegisterNobody) {
    // The first Enter picks the administrator. The tries are a beginning of the password, the
    // password with a letter too many, and the other user's password; a comparison by prefix would
    // let one of the first two in.
    keys_ahead("{Enter}on{Enter}ones{Enter}two{Enter}");
    EXPECT_FALSE(application.start());
    EXPECT_THAT(dialogs.told(), ElementsAre("Третій раз поспіль пароль введено невірно!"));
    EXPECT_THAT(active_users(), IsEmpty());
}

TEST_F(Shell, AChangeOfUserChangesPadsTitleAndRegister) {
    start_as_administrator();
    EXPECT_EQ(application.window().windowTitle(), "Devaza RI 8.0          Племсервіс - 2024   Бондар І.М.");
    EXPECT_THAT(pads(), testing::IsSupersetOf({"Сервісні програми", "HV"}));

    // The wrong password followed by Esc gives up the change, and the first user must stay in the
    // register.
    keys_ahead("{Down}{Enter}wrong{Enter}{Esc}");
    application.run(cmd::vhid);
    EXPECT_THAT(active_users(), ElementsAre("Бондар І.М."));

    // The register is expected to hold one name afterwards: the new user replaces the old one and
    // is not added beside them.
    keys_ahead("{Down}{Enter}two{Enter}");
    application.run(cmd::vhid);
    EXPECT_THAT(active_users(), ElementsAre("Коваль О.П."));
    EXPECT_EQ(application.window().windowTitle(), "Кріостор 8.0          Племсервіс - 2024   Коваль О.П.");
    EXPECT_THAT(pads(), ElementsAre("Devaza RI", "Ввод", "Веттовари", "ТШО", "Звіти", "Довідники", "Вікна", "Вихід"));
}

TEST_F(Shell, ARefusalOrAnErrorIsShownAndTheProgramGoesOn) {
    start_as_clerk();
    // The button is taken by its index in the layout, which must remain one that the clerk has no
    // right to use.
    application.press(tool_buttons()[21]);
    // run() has to catch the Error and show its text; if it escaped, the test would end here and
    // the second message would be absent.
    desktop.commands.add(cmd::doz_new, [] { throw Error("Диск заповнено."); });
    application.run(cmd::doz_new);
    EXPECT_THAT(dialogs.told(),
                ElementsAre("В доступі відмовлено!\nЗверністься до адміністратора бази даних.", "Диск заповнено."));
    EXPECT_FALSE(application.has_ended());
}

TEST_F(Shell, HotKeysWorkInBothLayoutsAndOnlyOnEnabledBars) {
    int runs = 0;
    desktop.commands.add(cmd::dot, [&] { ++runs; });
    start_as_administrator();
    press_on_main_window(Qt::Key_M, Qt::ControlModifier);
    // In the Ukrainian layout this letter is on the M key, so both presses are the same stroke for
    // the user.
    press_on_main_window(Qt::Key(u'Ь'), Qt::ControlModifier);
    // The right is withdrawn after the start, so the condition of the bar must be read at the
    // press. The third press does not count and runs stays at 2.
    session.user.is_buh = false;
    press_on_main_window(Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(runs, 2);
}

TEST_F(Shell, F10AsksTwiceAndTheExitPadOnceClosingTheSession) {
    start_as_administrator();
    // The answers are used in turn: yes to the first question, no to the second, so both are asked
    // and the program goes on.
    dialogs.answers = {true, false};
    press_on_main_window(Qt::Key_F10);
    EXPECT_EQ(dialogs.told().size(), 2);
    EXPECT_FALSE(application.has_ended());

    // A single yes is enough for the exit pad. The count is 1 and not 3 because the earlier told()
    // emptied the list.
    dialogs.answers = {true};
    application.run(cmd::quit);
    EXPECT_EQ(dialogs.told().size(), 1);
    EXPECT_TRUE(application.has_ended());
    EXPECT_THAT(active_users(), IsEmpty());
}

TEST_F(Shell, PadsChosenByKeysActAndLetNoKeyFallThroughToTheWindowBeneath) {
    start_as_administrator();
    const QMenuBar& bar = *application.window().menuBar();
    EXPECT_THAT(bar.actions()[1]->text(), "&Ввод");
    EXPECT_THAT(bar.actions()[0]->text(), "De&vaza RI");
    application.run(cmd::ord);
    const auto& order = *desktop.opened<OrdForm>();

    // Left from the first pad's popup wraps round to "Вихід", which has none.
    dialogs.answers = {false};
    // The D key carries "В" in the Ukrainian layout, so Alt+D lights the second pad; one Left goes
    // to the first pad and the next one wraps to the last.
    type("{Alt+D}{Left}{Left}");
    EXPECT_EQ(bar.activeAction()->text(), "&Вихід");
    type("{Enter}");
    EXPECT_THAT(dialogs.told(), ElementsAre("Ви дійсно бажаєте завершити роботу з програмою\"?"));
    EXPECT_EQ(bar.activeAction(), nullptr);
    // Enter was used up by the menu: had it reached the order form as well, the form could have
    // gone into editing.
    EXPECT_FALSE(order.editing());

    // The letter again moves on to the next pad that has it; Esc puts the light out and the keys go to the form.
    type("{Alt+D}");
    EXPECT_EQ(bar.activeAction()->text(), "&Ввод");
    type("{Alt+D}");
    EXPECT_EQ(bar.activeAction()->text(), "&Веттовари");
    type("{Esc}");
    EXPECT_EQ(bar.activeAction(), nullptr);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // Three pads share the letter, so the third press reaches the last of them. Two steps to the
    // right then wrap past the first pad to the second.
    type("{Alt+D}{Alt+D}{Alt+D}");
    EXPECT_EQ(bar.activeAction()->text(), "&Вихід");
    type("{Right}{Right}");
    EXPECT_EQ(bar.activeAction()->text(), "&Ввод");
    type("{Esc}");
    EXPECT_EQ(bar.activeAction(), nullptr);
    EXPECT_EQ(desktop.front(), &order);
    // With the menu dark again, the same form must be in front and take keys as before.
    type("{Ins}");
    EXPECT_TRUE(order.editing());
    type("{Esc}");
    EXPECT_FALSE(application.has_ended());
}

TEST_F(Shell, TheCloseTimerSavesOnlyTheFormsThatAreListed) {
    start_as_administrator();
    application.run(cmd::user_id);
    type("+Бондаренко І.М.");
    // CLO has no row for the form yet, so the typed name is not written, but the edit stays open.
    // The second call saves it without any more typing.
    close_clo(desktop);
    EXPECT_EQ(find_user(tables, "1")[USERS.user], "Бондар І.М.");
    add(CLO, {{CLO.frm, "F_USER_ID"}});
    close_clo(desktop);
    EXPECT_EQ(find_user(tables, "1")[USERS.user], "Бондаренко І.М.");
}

TEST_F(Shell, ThePauseAfterTheLockedScreenEndsOnAnyKey) {
    for (const char* key : {"{Tab}", "a", "{Space}", "{Enter}", "{Esc}", "{F1}"}) {
        // The test has no EXPECT: it passes when exec() returns, so a key that did not end the
        // pause would hold it here.
        keys_ahead(key);
        PauseForm(desktop).exec();
    }
}

TEST_F(Shell, TheCloseTimerCancelsADialogThenSavesTheEditAndEnds) {
    add(CLO, {{CLO.frm, "F_USER_ID"}});
    start_as_administrator();
    application.run(cmd::user_id);
    type("+Бондаренко І.М.");
    // The ban alone is not enough while plmain_pc is true, which is why the first call leaves the
    // program running.
    marker::entry_ban.set(session.host);
    application.close_if_shut_out();
    EXPECT_FALSE(application.has_ended()) << "The main PC is never closed";

    session.plmain_pc = false;
    // The handler runs while the dialog is open, as a timer tick would. That tick cancels the
    // dialog and goes no further, so exec() can return before the application ends.
    answer<ZstRetu>([this](ZstRetu&) { application.close_if_shut_out(); });
    ZstRetu(desktop).exec();
    EXPECT_FALSE(application.has_ended());
    // With no dialog in the way, the next tick saves the listed form, closes the session and ends
    // the program.
    application.close_if_shut_out();
    EXPECT_TRUE(application.has_ended());
    EXPECT_EQ(find_user(tables, "1")[USERS.user], "Бондаренко І.М.");
    EXPECT_THAT(dialogs.told(),
                ElementsAre(testing::Truly([](const QString& text) { return text.contains("НЕ ДОСТУПНА"); })));
    EXPECT_THAT(active_users(), IsEmpty());
}

TEST_F(Shell, TheSettingsWaitForAFormThatIsEditing) {
    start_as_administrator();
    application.run(cmd::user_id);
    type("+Інший");
    // Two commands are run but one message is expected, so just one of them is refused; the text
    // typed before must survive both.
    application.run(cmd::wk);
    application.run(cmd::od_pf);
    EXPECT_THAT(dialogs.told(),
                ElementsAre("Спочатку запишіть або відмініть зміни у вікні \"Довідник користувачів\"."));
    EXPECT_EQ(text_of("Прізвище та ініціали"), "Інший");
}

TEST_F(Shell, ANewUserGetsThePasswordOnlyWhenSaved) {
    start_as_administrator();
    application.run(cmd::user_id);
    for (const QString ending : {"{Esc}", "{Ins}"}) {
        // On the second pass this shows that Esc threw away the password together with the new
        // user. The first pass checks the starting state.
        EXPECT_FALSE(password_matches(session, "3", "three"));
        type("{Ins}Ткач Л.В.");
        click("Бухгалтерія");
        click("Новий пароль");
        // The password is typed twice, the second time as its confirmation, and the ending then
        // cancels or saves the whole record.
        type("three{Tab}three{Tab}" + ending);
    }
    const Row added = find_user(tables, "3");
    EXPECT_EQ(added[USERS.riv], 3);
    EXPECT_TRUE(added[USERS.isbuh] && !added[USERS.iskrs]);
    EXPECT_TRUE(password_matches(session, "3", "three"));
    EXPECT_EQ(grid().current()[USERS.user], "Ткач Л.В.");
}

TEST_F(Shell, AClerkChangesTheirOwnPasswordAndMayDeleteThemselves) {
    start_as_clerk();
    application.run(cmd::user_id);
    type("+");
    EXPECT_FALSE(control("Бухгалтерія").is_enabled());
    click("Старий пароль");
    // Ins comes while the confirmation is still empty, so the change is refused. The form stays
    // open, and the next keys fill in the confirmation and save.
    type("two{Tab}new{Ins}");
    EXPECT_THAT(dialogs.told(), ElementsAre("Неправильно введено підтвердження пароля!"));
    type("{Tab}new{Ins}");
    EXPECT_TRUE(password_matches(session, "2", "new"));

    // Deleting one's own record asks two questions and ends the program; the administrator's row
    // is the one left.
    dialogs.answers = {true, true};
    type("{Del}");
    EXPECT_EQ(dialogs.told().size(), 2);
    EXPECT_TRUE(application.has_ended());
    EXPECT_EQ(tables[USERS].record_count(), 1);
}

TEST_F(Shell, TheMonitorAllowsReindexingOnlyUnderTheBanAndAlone) {
    start_as_administrator();
    OtherPc other(tree, session);
    // Puts the second PC into the register, so the monitor lists two sessions until that one is
    // gone.
    wk(other.session, false);
    application.run(cmd::wk);
    click("ЗАБОРОНИТИ ВХІД в програму та закрити ВСІХ!");
    EXPECT_TRUE(marker::entry_ban.is_set(session.host));
    EXPECT_EQ(grid().row_count(), 2);
    // The ban is already set here, so what keeps the button disabled is the other session in the
    // list.
    EXPECT_FALSE(control("Переіндексація").is_enabled());
    click("..");
    EXPECT_EQ(grid().row_count(), 1);
    EXPECT_TRUE(control("Переіндексація").is_enabled());
}

TEST_F(Shell, SettingsAreTidiedSavedAndPublishedOnClosing) {
    start_as_administrator();
    // The handler is queued before the command, since od_pf does not return until the window
    // closes. Leaving the cells tidies the values: k becomes K_, 2,5 becomes 2.5 and the second 7
    // becomes 0007.
    answer<OdPfForm>([this](OdPfForm&) {
        type("{PgDown}{PgDown}{PgDown}+k{Tab}7{Tab}2,5{Tab}{Tab}7{Tab}");
        // Changed behind the open window. Saving must write the edited settings alone, or the old
        // TEL would overwrite this value.
        update(tables[OD].find(OD.zn, "TEL"), {{OD.value, "from another PC"}});
        click("Шлях до ОРСЕКу - молочного");
        // Ins saves the path, which gains its closing backslash. The edit begun after that is
        // dropped by the first Esc, so 1 and 9 must not show up below.
        type("D:\\ORS{Ins}+1{Tab}9{Tab}{Esc}{Esc}");
    });
    application.run(cmd::od_pf);
    EXPECT_THAT((QStringList{setting("ARFILE"), setting("PR_PDV"), setting("PR_TRANS"), setting("QX"), setting("TEL")}),
                ElementsAre("K_", "7", "2.5", "0007", "from another PC"));
    EXPECT_EQ(session.settings.ppr_pdv, 7);
    EXPECT_EQ(session.settings.ppath_ors, "D:\\ORS\\");
}

TEST_F(Shell, SettingsThatCannotBeReadAgainAreToldToBeSaved) {
    start_as_administrator();
    const QByteArray glob = tree.host.read_file("DATA\\GLOB.DBF");
    answer<OdPfForm>([&](OdPfForm&) {
        type("{PgDown}{PgDown}{PgDown}+k{Ins}");
        // The damage must come after the save and before the closing Esc, because the settings are
        // read again on closing. The copy keeps glob intact for putting the file back.
        tree.host.write_file("DATA\\GLOB.DBF", QByteArray(glob).replace(0, 40, QByteArray(40, '\xA5')));
        type("{Esc}");
    });
    application.run(cmd::od_pf);
    const QStringList told = dialogs.told();
    ASSERT_EQ(told.size(), 1);
    EXPECT_THAT(told[0].toStdString(),
                testing::StartsWith("Записане у вікні збережено.\n\nУстановки не перечитано, тож діють попередні.\n"));
    picture_of_message("od_pf_saved_unread", {told[0], Icon::stop});
    // These bytes were read before the save, yet ARFILE must still be K_: the saved value is not
    // among them.
    tree.host.write_file("DATA\\GLOB.DBF", glob);
    EXPECT_EQ(setting("ARFILE"), "K_");
}

TEST_F(Shell, AWindowThatWroteNothingIsNotToldToHaveSaved) {
    start_as_administrator();
    const QByteArray glob = tree.host.read_file("DATA\\GLOB.DBF");
    const auto break_glob = [&] {
        tree.host.write_file("DATA\\GLOB.DBF", QByteArray(glob).replace(0, 40, QByteArray(40, '\xA5')));
    };
    const QString saved = "Записане у вікні збережено.\n\n";
    const QString unread = "Установки не перечитано, тож діють попередні.\n";
    // The first window's cancel takes back what was typed; the second writes a value as its cell is left.
    const struct {
        bool whole;
        QString keys;
        QString told;
    } cases[] = {
        {true, "{PgDown}{PgDown}{PgDown}+k", unread},
        {true, "", unread},
        {false, "{Down}", unread},
        {false, "{Down}x{Enter}", saved + unread},
    };
    for (const auto& [whole, keys, told] : cases) {
        SCOPED_TRACE(keys.toStdString());
        const QString arfile = setting("ARFILE");
        if (whole) {
            answer<OdPfForm>([&](OdPfForm&) {
                type(keys);
                // Without keys no edit was begun, so there is nothing to cancel.
                if (!keys.isEmpty()) click("Відновити попереднє значення");
                break_glob();
                type("{Esc}");
            });
        } else {
            answer<OdForm>([&](OdForm&) {
                type(keys);
                break_glob();
                type("{Esc}");
            });
        }
        application.run(whole ? cmd::od_pf : cmd::od);
        const QStringList messages = dialogs.told();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_THAT(messages[0].toStdString(), testing::StartsWith(told.toStdString()));
        // The file is restored in each pass, so that the next case opens its window with readable
        // settings.
        tree.host.write_file("DATA\\GLOB.DBF", glob);
        EXPECT_EQ(setting("ARFILE"), arfile);
    }
}

TEST_F(Shell, TheOwnFarmIsWrittenAtOnceCancelTakesItBackAndEscKeepsIt) {
    // Codes are right-aligned with spaces to four characters, so the typed 012 has to find the
    // point "  12" and through it the farm "   7".
    add(GOSP, {{GOSP.gosp, "   7"}, {GOSP.gospname, "Своє"}});
    add(PKT, {{PKT.pkt, "  12"}, {PKT.gosp, "   7"}});
    open<OdPfForm>();
    type("{PgDown}{PgDown}{PgDown}{PgDown}+012{Tab}");
    EXPECT_EQ(own_farm(tables), "   7");
    EXPECT_EQ(text_of("Господарство"), "Своє");
    // 9999 is the farm from before the edit, which shows that the cancel undoes a value already
    // written to the table.
    click("Відновити попереднє значення");
    EXPECT_EQ(own_farm(tables), "9999");

    // Esc drops the typing of the edit, but not the farm that was accepted.
    type("+");
    tab_to("Пункт");
    type("012{Tab}");
    EXPECT_EQ(own_farm(tables), "   7");
    type("{Esc}");
    EXPECT_EQ(own_farm(tables), "   7");
    EXPECT_EQ(text_of("Господарство"), "Своє");
}

TEST_F(Shell, NumbersKeepTheirDecimalsAndPicturesAreNotOverwritten) {
    // The stored value has two decimals, and set_number keeps that count: 7 is written as 7.00.
    update(tables[OD].find(OD.zn, "PR_PDV"), {{OD.value, "20,00"}});
    EnterpriseData other(tables);
    other.logo.set(LOGO.logo, QByteArray("first"));
    other.save();

    // Must be built between the two saves of other: it then holds the first logo while the table
    // receives a newer one.
    EnterpriseData data(tables);
    other.logo.set(LOGO.logo, QByteArray("theirs"));
    other.save();
    data.set_number("PR_PDV", 7);
    data.stamps.set(PIDPYS.pech_d, QByteArray("seal"));
    data.logo.set(LOGO.logo, QByteArray("ours"));
    // The logo has changed since data was read, so the save throws. By then the number is written,
    // while the other PC's logo stays and the stamp is not stored.
    EXPECT_THROW(data.save(), Error);
    EXPECT_EQ(setting("PR_PDV"), "7.00");
    EXPECT_EQ(tables[LOGO].first()[LOGO.logo], "theirs");
    EXPECT_TRUE(tables[PIDPYS].first()[PIDPYS.pech_d].isEmpty());
}

}  // namespace
}  // namespace kriostor
