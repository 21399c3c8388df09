/*
 * Ties the settlement commands to handlers that ask for their inputs and show the result. A
 * handler runs its dialogs one after another, and an empty period or sector ends it before
 * anything is built. Reports for a branch are made inside the callback of `corgp_report` or
 * `corgp_act_report`, which hands over the filter. If such a report has no rows, a warning takes
 * the place of the preview.
 */
#include "settlements/commands.h"

#include "directories/forms/organisations_form.h"
#include "foundation/forms/period_dialogs.h"
#include "foundation/menu_commands.h"
#include "settlements/acts.h"
#include "settlements/debtor_lists.h"
#include "settlements/forms/export_1c_dialog.h"
#include "settlements/forms/opening_balance_form.h"
#include "settlements/forms/receipt_form.h"
#include "settlements/postings.h"
#include "settlements/turnover_sheet.h"

namespace kriostor {
namespace {

/// The least debt to list; 0 when the user cancels.
class VibBg : public Form {
public:
    explicit VibBg(Desktop& desktop) : Form(desktop, "Вибір господарств з боргом більше певної суми") {
        Box& amount = field("Вибір госп-в з боргом більше", pnbsum_).on_leave([this] { step_by(0); });
        amount.key(Qt::Key_Up, [this] { step_by(+1); }).key(Qt::Key_Down, [this] { step_by(-1); });
        set_body(column({row({amount, label("грн")}), choice_buttons()}));
    }

    Decimal ask() { return exec() ? pnbsum_ : 0; }

private:
    // Up at 10000 gives 10001, and Down at 0 stays at 0. The step of 0 on leaving the box adds
    // nothing but pulls a typed amount back into the range from 0 to 99999999.99.
    void step_by(int hryvnias) { pnbsum_ = std::clamp(pnbsum_ + hryvnias, Decimal(), 99999999.99_d); }

    Decimal pnbsum_ = 10000;
};

/// Without the technicians' money there is only one sector, and nothing to ask.
std::optional<Sector> ask_sector(Desktop& desktop) {
    // The default sector is returned as a filled optional, so callers that stop on an empty one go
    // on.
    return desktop.session.ptso_ob ? vib_gps(desktop) : Sector();
}

// Returns true when there is something to show. Callers must test this before they move the report
// away.
bool has_rows(Desktop& desktop, const Report& report, const TreeFilter& filter, const Period& period) {
    if (report.rows.empty()) desktop.dialogs().warn(filter.pcZ_C_NAME + '\n' + period.pctitle + "\nдані відсутні!");
    return !report.rows.empty();
}

// The report is laid out once, so the paper matches the preview. Printing starts only after the
// preview's `exec` has returned.
void show_and_print(Desktop& desktop, Report report, bool print) {
    const Printout printout = desktop.lay_out(std::move(report));
    PreviewForm(desktop, printout).exec();
    if (print) desktop.printer(printout, true);
}

void show_sheet(Desktop& desktop, SheetKind kind) {
    const auto period = vib_dat(desktop);
    // The sector is asked for only once a period is chosen, so an empty `sector` stands for a
    // cancel in either dialog.
    const auto sector = period ? ask_sector(desktop) : std::nullopt;
    if (!sector) return;
    // Set only after both dialogs are answered, so a cancel leaves the session's date as it was.
    // The new date stays in the session after the sheet is shown.
    desktop.session.pddat = period->range.from;
    desktop.preview(obm_report(desktop.session, kind, *period, *sector));
}

void show_postings(Desktop& desktop) {
    const auto month = vib_datm(desktop);
    const auto sector = month ? ask_sector(desktop) : std::nullopt;
    if (sector) desktop.preview(z_nadp(desktop.session, *month, *sector));
}

void show_receipts(Desktop& desktop, const char* layout, const std::optional<Period>& period) {
    if (period) desktop.preview(receipts_by_product(desktop.tables(), layout, *period));
}

void show_bad_debts(Desktop& desktop, Debt debt) {
    // Only the end of the period is used: the list shows the state before that day, whatever the
    // start.
    if (const auto period = vib_datn(desktop)) desktop.preview(z_sumn(desktop.session, debt, period->range.to));
}

void show_debtors(Desktop& desktop, Debtors pnpar, bool plsum) {
    corgp_report(desktop, [&](const TreeFilter& filter) {
        const auto period = vib_dt(desktop);
        if (!period) return;
        // Cancelling the limit does not cancel the list. It goes on with 0, and `who` then keeps
        // the farms whose closing balance is zero or more.
        const Decimal pnbsum = pnpar == Debtors::from_limit ? VibBg(desktop).ask() : 0;
        const auto sector = ask_sector(desktop);
        if (!sector) return;
        Report list = who(desktop.session, {filter, *period, *sector, plsum}, pnpar, pnbsum);
        if (has_rows(desktop, list, filter, *period)) show_and_print(desktop, std::move(list), true);
    });
}

/// Opens the tree, and for each branch chosen there asks for a period and previews what `make` makes of the two.
void show_for_branches(Desktop& desktop, const std::function<std::optional<Period>()>& ask,
                       const std::function<std::optional<Report>(Session&, const TreeFilter&, const Period&)>& make) {
    // The callback holds `ask` and `make` by reference, so it must not be called after this
    // function returns.
    corgp_report(desktop, [&](const TreeFilter& filter) {
        const auto period = ask();
        // `make` may also return nothing, after a cancel or a message of its own. Then `has_rows`
        // is not reached, and the user gets no second message about missing data.
        auto report = period ? make(desktop.session, filter, *period) : std::nullopt;
        if (report && has_rows(desktop, *report, filter, *period)) desktop.preview(*std::move(report));
    });
}

void show_kinds(Desktop& desktop, bool plsum) {
    const auto make = [&](Session& session, const TreeFilter& filter, const Period& period) {
        // The sector is asked for here, inside `make`, because it has to come after the period and
        // `show_for_branches` knows only the period.
        const auto sector = ask_sector(desktop);
        return sector ? std::optional(whoiswho(session, {filter, period, *sector, plsum})) : std::nullopt;
    };
    show_for_branches(
        desktop, [&] { return vib_dt(desktop); }, make);
}

void show_acts_by_kind(Desktop& desktop) {
    corgp_act_report(desktop, [&](const TreeFilter& filter, const ActOptions& options) {
        const auto period = vib_dt(desktop);
        if (!period) return;
        ActWithLetters made = act_p(desktop.session, filter, *period, options);
        // An empty act ends the branch here, so its letters are not shown either.
        if (!has_rows(desktop, made.act, filter, *period)) return;
        // The letters come before the act, each with its own preview. `plPRN_PAR` decides for both
        // whether they are printed after it.
        if (!made.letters.rows.empty()) show_and_print(desktop, std::move(made.letters), options.plPRN_PAR);
        show_and_print(desktop, std::move(made.act), options.plPRN_PAR);
    });
}

void show_acts_as_at(Desktop& desktop, const char* layout) {
    // The return type is spelled out because one path returns a `Report` and the other an empty
    // optional.
    const auto make = [&](Session& session, const TreeFilter& filter, const Period& period) -> std::optional<Report> {
        // The end of the range is not part of it, so an end on 1 January of the session's year
        // leaves no day of that year to report. The user is told to enter another date.
        if (period.range.to != QDate(session.nyear, 1, 1)) return act(session, filter, period, layout);
        session.dialogs.stop("Я так і думав! Це ж початок року!!!\nВведіть іншу дату!");
        return {};
    };
    show_for_branches(
        desktop, [&] { return vib_datn(desktop); }, make);
}

void add_windows(Desktop& desktop) {
    for (const auto& [debt, np, ost] : {std::tuple(Debt::ordinary, cmd::np1, cmd::ost1),
                                        {Debt::doubtful, cmd::np2, cmd::ost2},
                                        {Debt::hopeless, cmd::np3, cmd::ost3}}) {
        const int kind = static_cast<int>(debt);
        // `kind` and `debt` are captured by copy because these loop variables are gone when the
        // command runs. The desktop is captured by reference.
        desktop.commands.add(np, [&desktop, kind, debt] { desktop.open_kind<NpForm>(kind, debt); });
        desktop.commands.add(ost, [&desktop, kind, debt] { desktop.open_kind<OstForm>(kind, debt); });
    }
}

}  // namespace

// The handlers keep referring to `desktop` after this function returns, so it must outlive the
// commands registered here.
void add_settlements_commands(Desktop& desktop) {
    Commands& commands = desktop.commands;
    add_windows(desktop);
    commands.add(cmd::z_sumn1, [&] { show_bad_debts(desktop, Debt::doubtful); });
    commands.add(cmd::z_sumn2, [&] { show_bad_debts(desktop, Debt::hopeless); });
    commands.add(cmd::obm1, [&] { show_sheet(desktop, SheetKind::by_farms); });
    commands.add(cmd::obm2, [&] { show_sheet(desktop, SheetKind::totals); });
    commands.add(cmd::obm3, [&] { show_sheet(desktop, SheetKind::repayments); });
    commands.add(cmd::z_nadp, [&] { show_postings(desktop); });
    commands.add(cmd::z_npm, [&] { show_receipts(desktop, "Z_NPM", vib_datm(desktop)); });
    commands.add(cmd::z_np, [&] { show_receipts(desktop, "Z_NP", vib_dt(desktop)); });
    // The last argument is `plsum`: the commands ending in `_doubtful` differ from these three
    // only in adding the doubtful and hopeless debts.
    commands.add(cmd::who_debtors, [&] { show_debtors(desktop, Debtors::owing, false); });
    commands.add(cmd::who_over, [&] { show_debtors(desktop, Debtors::from_limit, false); });
    commands.add(cmd::who_all, [&] { show_debtors(desktop, Debtors::all_farms, false); });
    commands.add(cmd::who_debtors_doubtful, [&] { show_debtors(desktop, Debtors::owing, true); });
    commands.add(cmd::who_over_doubtful, [&] { show_debtors(desktop, Debtors::from_limit, true); });
    commands.add(cmd::who_all_doubtful, [&] { show_debtors(desktop, Debtors::all_farms, true); });
    // Asks nothing, since `borg3` takes its period from the session's year and today's date.
    commands.add(cmd::borg3, [&] { desktop.preview(borg3(desktop.session)); });
    commands.add(cmd::act_p, [&] { show_acts_by_kind(desktop); });
    commands.add(cmd::act_sp, [&] {
        show_for_branches(
            desktop, [&] { return vib_dt(desktop); }, act_sp);
    });
    commands.add(cmd::exp1c_n, [&] { exp1c_n(desktop); });

    // No menu reaches these.
    commands.add(Command<>{"whoiswho"}, [&] { show_kinds(desktop, false); });
    commands.add(Command<>{"whoiswho_doubtful"}, [&] { show_kinds(desktop, true); });
    commands.add(Command<>{"act_s"}, [&] {
        show_for_branches(
            desktop, [&] { return vib_dat(desktop); }, act_s);
    });
    commands.add(Command<>{"act"}, [&] { show_acts_as_at(desktop, "ACT"); });
    commands.add(Command<>{"act_rp"}, [&] { show_acts_as_at(desktop, "ACT_RP"); });
}

}  // namespace kriostor
