/*
 * Connects the stock functions to the desktop: each command gets a handler that opens a form,
 * recounts doses or previews a report. Handlers for reports ask for their period or act data first
 * and do nothing further when the dialog returns none. The laboratory's commands are registered
 * together with their menu bars, while the others are added under identifiers from cmd. All
 * handlers hold a reference to the desktop and run later, when the command is given.
 */
#include "stock/commands.h"

#include "foundation/forms/period_dialogs.h"
#include "foundation/menu_commands.h"
#include "stock/admitted_stock.h"
#include "stock/collection_reports.h"
#include "stock/forms/collection_form.h"
#include "stock/forms/culling_form.h"
#include "stock/forms/dispatch_order_form.h"
#include "stock/forms/purchase_form.h"
#include "stock/forms/stock_taking_dialog.h"

namespace kriostor {
namespace {

// The message always reports the recount; only its second sentence depends on whether the table
// could be packed as well.
void recount_doses(Session& session) {
    const bool packed = doz_new(session.tables).packed;
    const QString rest =
        packed ? "Пусті записи вилучені." : "Таблицю не стиснуто, оскільки вона зараз використовується.";
    session.dialogs.show({.text = "Остатки сперми в банку перерозрахованi.\n" + rest, .caption = "Кріостор"});
}

// A dialog left without an answer gives an empty optional, and then no report is built.
void take_stock(Desktop& desktop) {
    if (const std::optional<StockTaking> act = VibInv(desktop).ask()) desktop.preview(bank_inv(desktop.tables(), *act));
}

/// Asks for the month of an act, and then lets the user complete the names of its commission.
std::optional<Period> month_of_act(Desktop& desktop, const TableDef& members) {
    // The commission is offered only once a month is chosen. The result of its dialog is not
    // looked at, so the act goes on with the names that are stored by then.
    const std::optional<Period> month = vib_datm(desktop);
    if (month) CommissionList(desktop, members, CommissionGrid::Posts::fixed).exec();
    return month;
}

// The report is built before it is known whether there is anything to show. An empty one is
// replaced by a message captioned with the title of the chosen month.
void preview_brak_a(Desktop& desktop) {
    const std::optional<Period> month = month_of_act(desktop, ACT_VBB);
    if (!month) return;
    Report act = brak_a(desktop.tables(), *month);
    if (!act.rows.empty()) return desktop.preview(std::move(act));
    desktop.dialogs().show({.text = nothing_culled, .icon = Icon::stop, .caption = month->pctitle});
}

// Fills the pad mSPER, whose entries carry the condition is_lab.
void add_laboratory_pad(Desktop& desktop) {
    const Condition is_lab = [](const Session& session) { return session.user.is_lab; };
    // Registers the command and returns its menu bar in one step, so that no bar here can lack its
    // handler.
    const auto bar = [&](const QString& prompt, Command<> command, Action action) {
        desktop.commands.add(command, std::move(action));
        return Bar{prompt, command, is_lab};
    };
    // Makes an action from a function that asks for a period and one that builds the report. The
    // inner lambda copies both, because it is called after this function has returned and its
    // locals are gone; only the desktop is held by reference.
    const auto previewing = [&desktop](auto ask_period, Report (*report)(Tables&, const Period&)) -> Action {
        return [&desktop, ask_period, report] {
            if (const std::optional<Period> period = ask_period(desktop))
                desktop.preview(report(desktop.tables(), *period));
        };
    };
    const auto days = [](Desktop& own) { return vib_datd(own); };
    // Asks for the month and then for the names of ACT_VIB, which have to be complete before
    // zabir_bb puts them into the text of the act.
    const auto signed_month = [](Desktop& own) { return month_of_act(own, ACT_VIB); };
    desktop.commands.pads["mSPER"] = submenu(
        "Взяття",
        {
            bar("Акт на вибракування сперми при взятті - за місяць", {"brak_a"}, [&] { preview_brak_a(desktop); }),
            separator(),
            submenu("Показники виходу спермопродукції - за довільний період",
                    {bar("По бугаях", {"out_spb"}, previewing(days, out_spb)),
                     bar("З доглядачами", {"out_sp"}, previewing(days, out_sp))},
                    is_lab),
            bar("Відомість забору сперми - за довільний період", {"zabir"}, previewing(days, zabir)),
            bar("Відомість забору сперми по бугаях - за місяць", {"zabir_b"}, previewing(vib_datm, zabir_b)),
            bar("Акт передачі сперми в банк - за місяць", {"zabir_bb"}, previewing(signed_month, zabir_bb)),
        });
}

}  // namespace

// Each stock list is registered twice, plain and with llreal true for the figures of three years.
void add_stock_commands(Desktop& desktop) {
    Commands& commands = desktop.commands;
    commands.add(cmd::ord, [&] { desktop.open<OrdForm>(); });
    commands.add(cmd::sper, [&] { desktop.open<SperForm>(); });
    commands.add(cmd::post, [&] { desktop.open<PostForm>(); });
    commands.add(cmd::brak, [&] { desktop.open<BrakForm>(); });
    commands.add(cmd::doz_new, [&] { recount_doses(desktop.session); });
    commands.add(cmd::bank_inv, [&] { take_stock(desktop); });
    commands.add(cmd::bank_zd, [&] { desktop.preview(bank_zd(desktop.session)); });
    commands.add(cmd::bank_zd_sales, [&] { desktop.preview(bank_zd(desktop.session, true)); });
    commands.add(cmd::bank_zn, [&] { desktop.preview(bank_zn(desktop.session)); });
    commands.add(cmd::bank_zn_sales, [&] { desktop.preview(bank_zn(desktop.session, true)); });
    add_laboratory_pad(desktop);
}

}  // namespace kriostor
