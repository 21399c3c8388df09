/*
 * Registers the service commands on the desktop and fills the menu pads that offer them.
 * add_service_commands is the way in: three functions bind command names to actions, and four
 * others build the bars, whose conditions look at the session's role, year and user. An action
 * either runs a service function directly, opens a form, or first has the windows closed through
 * with_windows_closed. Actions keep references to the desktop and its session, so both must
 * outlive the registered commands.
 */
#include "service/commands.h"

#include <QShortcut>

#include "foundation/forms/browse_form.h"
#include "foundation/forms/period_dialogs.h"
#include "foundation/markers.h"
#include "foundation/menu_commands.h"
#include "schema/technicians_tables.h"
#include "service/code_pages.h"
#include "service/forms/maintenance_forms.h"
#include "service/forms/service_desk.h"
#include "service/forms/year_forms.h"
#include "service/ftp_exchange.h"
#include "service/one_offs.h"
#include "service/reindex.h"

namespace kriostor {
namespace cmd {
namespace {

constexpr Command<> perenos{"perenos"};    ///< merges two farms
constexpr Command<> left_ou{"left_ou"};    ///< documents whose point is lost
constexpr Command<> zm_i{"zm_i"};          ///< replaces the Latin i in names
constexpr Command<> bull_new{"bull_new"};  ///< renews the copies of the bulls' names
constexpr Command<> zakl{"zakl"};          ///< closes the year
// These three exclude one another: each sets the lab role anew and so cancels the choice made
// before.
constexpr Command<> be_laboratory{"be_laboratory"};
constexpr Command<> be_server{"be_server"};
constexpr Command<> be_neither{"be_neither"};
constexpr Command<> ost_new{"ost_new"};    ///< carries the balances of 2005 over again
constexpr Command<> cop_bull{"cop_bull"};  ///< the server sends its bulls
constexpr Command<> cop_lsb{"cop_lsb"};    ///< and takes the collections
constexpr Command<> cop_bb{"cop_bb"};      ///< the laboratory takes the bulls
constexpr Command<> cop_ls{"cop_ls"};      ///< and sends its collections
constexpr Command<> ord_no{"ord_no"};      ///< faulty orders
constexpr Command<> gedit{"gedit"};        ///< the change log of the organisations tree
constexpr Command<> mend_tsod{"mend_tsod"};

}  // namespace
}  // namespace cmd

namespace {

// The role is fixed when the menu is built, but year and role of the session are read when the
// condition is asked, so a change of year needs no new menu.
Condition in_current_year_as(BaseRole role) {
    return [role](const Session& session) { return !session.old_year() && session.pbase == role; };
}

// Reads pls at the time of asking, so the entries follow take_lab_role.
Condition has_lab_role(LabRole role) {
    return [role](const Session& session) { return session.pls == role; };
}

// All three must hold: the current year is in use, the user has level 1, and plyear2 is set.
bool may_close_year(const Session& session) {
    return !session.old_year() && session.user.pnriv == 1 && session.plyear2;
}

Bar serv_pad(const Commands& commands) {
    // The toolbar command is not registered here, so its presence is asked before it is run;
    // without it the entry shows no check mark.
    const auto toolbar_shown = [&commands](const Session&) {
        return commands.has(cmd::toolbar_shown) && commands.run(cmd::toolbar_shown);
    };
    // On a single PC only privileged users get this entry; on either PC of a pair everyone does.
    const auto may_see_lost = [](const Session& session) {
        return session.pbase != BaseRole::single || session.user.is_privileged;
    };
    return submenu(
        {},
        {
            {.prompt = "Панель інструментів", .command = cmd::qx_toolbar, .checked = toolbar_shown},
            separator(),
            {"Архівація бази даних", cmd::arch},
            {"Копіювання БД на дискету/флеш-диск", cmd::cop},
            {"Копіювання БД з дискети/флеш-диска", cmd::cop_b},
            {"Відновлення БД з архіву", cmd::vidnovl},
            separator(),
            {"Переіндексація", cmd::cdx},
            {"Перерозрахувати залишки сперми в банку", cmd::doz_new, [](const Session& s) { return s.user.is_krs; }},
            {"Об'єднання двох господарств", cmd::perenos, [](const Session& s) { return s.user.is_buh; }},
            separator(),
            {"Втрачені оплати/відправка продукції", cmd::left_ou, may_see_lost},
            separator(),
            submenu("Сервер - лабораторія", {{"Зробити ПК - лабораторним", cmd::be_laboratory},
                                             separator(),
                                             {"Зробити ПК - сервером", cmd::be_server},
                                             separator(),
                                             {"Відмінити все", cmd::be_neither}}),
            separator(),
            {"Молочний каталог", cmd::kt},
            {"М'ясний каталог", cmd::ktb},
            {"Заміна i на і", cmd::zm_i},
            {"Заміни клички та номера бугаїв - кругом", cmd::bull_new},
            separator(),
            {"Зміна року", cmd::vib_dir},
            separator(),
            {"Закрити рік", cmd::zakl, may_close_year},
        });
}

Bar base_pad() {
    // nyear alone is not enough: the folder of the closed year must be in use as well, and only on
    // the main PC.
    const auto main_pc_in_2005 = [](const Session& session) {
        return session.old_year() && session.pbase == BaseRole::main && session.nyear == 2005;
    };
    return submenu({},
                   {
                       {"Архівація файлів для ПК-Дт", cmd::arch_b1, in_current_year_as(BaseRole::main)},
                       {"Змінити залишки в наступному році", cmd::ost_new, main_pc_in_2005},
                       separator(),
                       {"Доливка файлів з основного ПК на ПК-Дт", cmd::vidn_b2, in_current_year_as(BaseRole::second)},
                   });
}

Bar ls_pad() {
    // Two conditions apply to each entry: its own on the lab role, and the one on the whole
    // submenu, which wants the current year. A PC with neither lab role meets none of the entry
    // conditions.
    const std::vector<Bar> bars = {
        {"Копіювання довідника бугаїв в лабораторію", cmd::cop_bull, has_lab_role(LabRole::server)},
        {"Імпорт даних з лабораторії", cmd::cop_lsb, has_lab_role(LabRole::server)},
        separator(),
        {"Імпорт довідника бугаїв-плідників", cmd::cop_bb, has_lab_role(LabRole::laboratory)},
        {"Копіювання даних на Сервер", cmd::cop_ls, has_lab_role(LabRole::laboratory)},
    };
    return submenu({}, bars, [](const Session& session) { return !session.old_year(); });
}

Bar hv_pad() {
    return submenu({}, {
                           {"Ордери - помилки", cmd::ord_no},
                           separator(),
                           {"Ревізія", cmd::gedit},
                           separator(),
                           {"Виправлення файлу (TSOD)", cmd::mend_tsod},
                           separator(),
                           {"Продавці - в довідник бугаїв", cmd::post_bull},
                           separator(),
                           {"Свідоцтво", cmd::svd},
                       });
}

// Makes an action that builds a new dialog at each run, so nothing typed in an earlier one stays
// in the object. The arguments are copied into the action, because it runs long after the
// registering call has returned.
template <class Dialog, class... Arguments>
Action modal(Desktop& desktop, Arguments... arguments) {
    return [&desktop, arguments...] { Dialog(desktop, arguments...).exec(); };
}

/// For work that takes tables exclusively.
Action with_windows_closed(Desktop& desktop, Action work) {
    // close_windows can answer false, and then the work is not started at all. The work is held by
    // value, as the action outlives the caller's temporary.
    return [&desktop, work] {
        if (close_windows(desktop)) work();
    };
}

// Both markers are written each time, so at most one of them stays set; LabRole::none clears both.
// The session's role changes before the two commands run, so that they already meet the new one.
Action take_lab_role(Desktop& desktop, LabRole role) {
    return [&desktop, role] {
        marker::lab.set(desktop.session.host, role == LabRole::laboratory);
        marker::serv.set(desktop.session.host, role == LabRole::server);
        desktop.session.pls = role;
        desktop.commands.run(cmd::dm);
        desktop.commands.run(cmd::vers_qx);
    };
}

void add_archives(Desktop& desktop) {
    Commands& commands = desktop.commands;
    Session& session = desktop.session;
    commands.add(cmd::arch, [&] { arch(session, archiving(desktop, true)); });
    // arch_b1 gives an empty path when a closed year is in use, and then nothing is reported. A
    // failed packing throws from here to whoever ran the command.
    commands.add(cmd::arch_b1, [&] {
        if (const QString made = arch_b1(session); !made.isEmpty()) session.dialogs.notice("Створено архів " + made);
    });
    commands.add(cmd::cop, modal<Cop>(desktop));
    commands.add(cmd::cop_b, modal<CopB>(desktop));
    commands.add(cmd::vidnovl, modal<Vidnovl>(desktop));
    commands.add(cmd::vidn_b2, modal<VidnB2>(desktop));
    // The one command here that takes an argument: the path of the archive to send.
    commands.add(cmd::exp_2_ftp, [&](const QString& archive) { exp_2_ftp(session, archive); });
    // Windows are closed first because the import may replace the data they show. An empty text
    // means nothing was taken, so neither the reload nor the message follows; otherwise the reload
    // comes before the message.
    commands.add(cmd::imp_2_ftp, with_windows_closed(desktop, [&] {
                     const QString taken = imp_2_ftp(session);
                     if (taken.isEmpty()) return;
                     after_done(taken, [&] { reload(desktop); });
                     session.dialogs.inform(taken);
                 }));
    // The four parcel commands share one form and differ only in the kind passed to it.
    commands.add(cmd::cop_bull, modal<ParcelForm>(desktop, ParcelForm::cop_bull));
    commands.add(cmd::cop_lsb, modal<ParcelForm>(desktop, ParcelForm::cop_lsb));
    commands.add(cmd::cop_bb, modal<ParcelForm>(desktop, ParcelForm::cop_bb));
    commands.add(cmd::cop_ls, modal<ParcelForm>(desktop, ParcelForm::cop_ls));
    commands.add(cmd::be_laboratory, take_lab_role(desktop, LabRole::laboratory));
    commands.add(cmd::be_server, take_lab_role(desktop, LabRole::server));
    commands.add(cmd::be_neither, take_lab_role(desktop, LabRole::none));
}

void add_maintenance(Desktop& desktop) {
    Commands& commands = desktop.commands;
    Session& session = desktop.session;
    commands.add(cmd::cdx, [&] {
        // Monopoly is asked first, so that a user who cannot have it does not lose the open
        // windows for nothing.
        if (has_monopoly(session) && close_windows(desktop)) cdx(session);
    });
    commands.add(cmd::vib_dir, modal<VibDir>(desktop));
    commands.add(cmd::zakl, [&] { begin_year_closing(desktop); });
    // Opened through the desktop instead of run as a modal dialog, unlike most forms here.
    commands.add(cmd::perenos, [&] { desktop.open<Perenos>(); });
    commands.add(cmd::left_ou, [&] { left_ou(session, browser(desktop)); });
    commands.add(cmd::zm_i, with_windows_closed(desktop, [&] { zm_i(session, browser(desktop)); }));
    // The closing message is reached only when bull_new returns; an Error skips it.
    commands.add(cmd::bull_new, with_windows_closed(desktop, [&] {
                     bull_new(session);
                     session.dialogs.inform("Операція завершена!");
                 }));
    commands.add(cmd::cle, modal<Cle>(desktop));
    // Works on the year in use and drops the result; ost_n below visits the 2005 folder itself and
    // reports it.
    commands.add(cmd::ost_new, with_windows_closed(desktop, [&] { ost_new(session); }));
    commands.add(cmd::ord_no, [&] { ord_no(session, browser(desktop)); });
    commands.add(cmd::gedit, [&] {
        // The change log may not exist in this folder, and then the command does nothing.
        if (session.tables.exists(GEDIT)) BrowseForm(desktop, GEDIT).exec();
    });
    // The rebuild comes first, so the user edits the finished table. The windows are closed before
    // both.
    commands.add(cmd::mend_tsod, with_windows_closed(desktop, [&] {
                     rebuild_tsod(session.tables);
                     BrowseForm(desktop, TSOD, BrowseForm::Access::editable).exec();
                 }));
}

/// The developer's keys and exclusive opening, for the rest of the session: browse a table, close every table, and
/// open the program's folder and the installer's scripts.
void hj(Desktop& desktop) {
    Session& session = desktop.session;
    // Set before the check below, so running the command again still turns exclusive opening on.
    session.tables.set_exclusive_opening(true);
    // The shortcuts carry the name "hj" so that a second run finds them. Qt treats two equal
    // shortcuts in one context as ambiguous and would fire neither one normally.
    if (desktop.area()->findChild<QShortcut*>("hj")) return;
    const auto open_folder = [&session](const char* folder) {
        return [&session, folder] {
            if (!session.host.exists(folder)) return session.dialogs.stop(QString("Папку %1 не знайдено.").arg(folder));
            session.dialogs.open_outside(session.host.host_path(folder));
        };
    };
    // A key press arrives through Qt's event loop, which exceptions must not cross, so an Error is
    // shown here. The name is kept as a pointer and has to be a literal.
    const auto run = [&desktop](const char* name) {
        return [&desktop, command = Command<>{name}] {
            try {
                desktop.commands.run(command);
            } catch (const Error& error) {
                desktop.dialogs().stop(error.message());
            }
        };
    };
    const std::pair<const char*, std::function<void()>> keys[] = {{"Ctrl+F11", run("browse_table")},
                                                                  {"Ctrl+F12", run("zmina")},
                                                                  {"Ctrl+F9", open_folder("SOFT")},
                                                                  {"Ctrl+F10", open_folder("INSTALL")}};
    // The desktop's area becomes the parent and deletes the shortcuts with itself, so they are not
    // kept anywhere else.
    for (const auto& [key, action] : keys)
        (new QShortcut(QKeySequence(key), desktop.area(), action))->setObjectName("hj");
}

/// What no menu reaches.
void add_spares(Desktop& desktop) {
    Session& session = desktop.session;
    // Builds the command from its bare name, the same way hj does when a key runs "zmina".
    const auto add = [&](const char* name, Action action) { desktop.commands.add(Command<>{name}, std::move(action)); };
    add("uvaga", modal<Uvaga>(desktop));
    add("cop_nv", modal<CopNv>(desktop));
    add("cle_kod", modal<CleKod>(desktop));
    add("a", modal<ControlsTrial>(desktop));
    add("code866", with_windows_closed(desktop, [&] { code866(session, browser(desktop)); }));
    add("code_win", with_windows_closed(desktop, [&] { code_win(session, browser(desktop)); }));
    // With no name cpage asks for a file, and its default page 0 clears the mark. Cancelling the
    // choice counts as success, so no notice appears.
    add("cpage", [&] {
        if (!cpage(session, {})) session.dialogs.notice("Позначку кодової сторінки не змінено.");
    });
    // Runs ost_new inside the folder of 2005, whichever year is in use, and gives visit_year a
    // text only when ost_new reports success.
    add("ost_n", with_windows_closed(desktop, [&] {
            visit_year(
                session, closed_year_folder(2005), [&] { reload(desktop); },
                [&] { return ost_new(session) ? QString("Залишки в наступному році змінено.") : QString(); });
        }));
    add("sper_por", [&] {
        const auto period = vib_datd(desktop);
        // No period chosen means no calculation and no form.
        if (!period) return;
        const DosesByPlace doses = sper_por(session.tables, period->range);
        // The form asks for its cells through this lambda while it is open; doses is held by
        // reference and lives until exec has returned.
        BrowseForm(desktop, "SPER_POR", DosesByPlace::columns(), doses.size(), [&doses](int line, FieldName column) {
            return doses.value(line, column);
        }).exec();
    });
    add("real", [&] { browser(desktop)("REAL", real(session.tables), {}); });
    // In a closed year the windows are closed but TSOD is left as it is.
    add("vipr", with_windows_closed(desktop, [&] {
            if (!session.old_year()) rebuild_tsod(session.tables);
        }));
    add("vidsp", [&] { vidsp(desktop); });
    add("zmina", [&] { close_windows(desktop); });
    add("sb_bb", [] {});
    add("hj", [&] { hj(desktop); });
    add("bet", [&] { bet(session.host); });
}

}  // namespace

void add_service_commands(Desktop& desktop) {
    add_archives(desktop);
    add_maintenance(desktop);
    add_spares(desktop);
    // Assigning by key replaces a pad already stored under the same name.
    std::map<QString, Bar>& pads = desktop.commands.pads;
    // serv_pad keeps a reference to the commands and asks them about the toolbar later, when the
    // check mark is needed.
    pads["SERV"] = serv_pad(desktop.commands);
    pads["BASE"] = base_pad();
    pads["LS"] = ls_pad();
    pads["HV"] = hv_pad();
}

}  // namespace kriostor
