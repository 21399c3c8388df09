/*
 * Connects the subsidy commands to the windows, previews and updates that carry them out.
 * add_subsidies_commands() registers the main commands and then those that no menu reaches.
 * Commands that need a period are wrapped by for_period(), and those that need a choice of stock
 * go through preview_stock(); both ask first and do nothing if the user cancels.
 */
#include "subsidies/commands.h"

#include "foundation/command_ids.h"
#include "foundation/forms/browse_form.h"
#include "foundation/forms/period_dialogs.h"
#include "foundation/menu_commands.h"
#include "subsidies/earlier_claims.h"
#include "subsidies/forms/managers.h"
#include "subsidies/rate_upkeep.h"
#include "subsidies/subsidy_reports.h"

namespace kriostor {
namespace cmd {

// No menu reaches these.
constexpr Command<> jh{"jh"};
constexpr Command<> dot_gm{"dot_gm"};
constexpr Command<> dot_gmo{"dot_gmo"};
constexpr Command<> dot_g{"dot_g"};
constexpr Command<> dot_per_bull{"dot_per_bull"};
constexpr Command<> dot_ps{"dot_ps"};
constexpr Command<> bank_dop{"bank_dop"};
constexpr Command<> dot_no{"dot_no"};
constexpr Command<> r_dotn{"r_dotn"};
constexpr Command<> d_dotn{"d_dotn"};

}  // namespace cmd

namespace {

class VibDot : public Form {
public:
    explicit VibDot(Desktop& desktop) : Form(desktop, "Фасування") {
        set_body(column(
            {option_group({}, choice, {"Разом", "Наявність сперми", "Відсутність сперми"}), rule(), choice_buttons()}));
    }

    // Counted from 1 in the order of the options above. preview_stock() casts it to StockChoice,
    // so the enum's values and the options must stay in step.
    int choice = 1;
};

void open_dose_manager(Desktop& desktop) {
    // This has to be asked before open(), after which the window would count as opened in any
    // case. A window that is already there keeps the size the user gave it.
    const bool is_new = !desktop.opened<DotForm>();
    QWidget* frame = desktop.open<DotForm>().parentWidget();
    if (is_new && frame) frame->showMaximized();
}

void preview_stock(Desktop& desktop, Report (*report)(Tables&, StockChoice)) {
    VibDot dialog(desktop);
    // The choice is read from the dialog after it closes, so the dialog has to live until the
    // report is made.
    if (dialog.exec()) desktop.preview(report(desktop.session.tables, static_cast<StockChoice>(dialog.choice)));
}

/// A command that asks for a period with a free title.
Action for_period(Desktop& desktop, std::function<Report(Session&, const Period&)> report) {
    // `report` is copied into the action, because it is called long after this function has
    // returned; the desktop is held by reference and has to outlive the command.
    return [&desktop, report] {
        if (const auto period = vib_datd(desktop, Span::past_months)) {
            desktop.preview_and_wait(report(desktop.session, *period));
        }
    };
}

// Shared by dot_gm and dot_gmo, so both send the same kind of request and differ only in the
// report they make.
RunRequest whole_sum_of(const Period& period) {
    return {.period = period.range, .ptitle = period.pctitle, .llvd = false};
}

void add_unlisted_commands(Desktop& desktop) {
    Commands& commands = desktop.commands;
    // A reference to the desktop's own session, so the lambdas that capture it stay valid after
    // this function returns, for as long as the desktop lives.
    Session& session = desktop.session;
    commands.add(cmd::jh, [&] {
        auto [by_month, by_bull] = jh(session);
        // Both reports come from one call; the first is waited for, so that the second does not
        // open over it.
        desktop.preview_and_wait(std::move(by_month));
        desktop.preview(std::move(by_bull));
    });
    commands.add(cmd::dot_gm,
                 for_period(desktop, [](Session& s, auto& period) { return dot_gm(s, whole_sum_of(period)); }));
    commands.add(cmd::dot_gmo,
                 for_period(desktop, [](Session& s, auto& period) { return dot_gmo(s, whole_sum_of(period)); }));
    // These two already take a session and a period, as for_period() wants; dot_ps needs only the
    // range, so a lambda drops the title.
    commands.add(cmd::dot_g, for_period(desktop, dot_g));
    commands.add(cmd::dot_per_bull, for_period(desktop, dot_per_bull));
    commands.add(cmd::dot_ps, for_period(desktop, [](Session& s, auto& period) { return dot_ps(s, period.range); }));
    commands.add(cmd::bank_dop, [&] { preview_stock(desktop, bank_dop); });
    commands.add(cmd::dot_no, [&] {
        // The list is read once and used twice, so the rates cleared are those of the bulls that
        // were shown.
        const WorkTable bulls = outdated_rates(session.tables);
        BrowseForm(desktop, "Обнулити дотації минулих років", bulls).exec();
        clear_rates(session.tables, bulls);
    });
    commands.add(cmd::r_dotn, [&] { r_dotn(session); });
    commands.add(cmd::d_dotn, [&] { d_dotn(session); });
}

}  // namespace

void add_subsidies_commands(Desktop& desktop) {
    Commands& commands = desktop.commands;
    Session& session = desktop.session;
    commands.add(cmd::dot, [&] { open_dose_manager(desktop); });
    commands.add(cmd::dotps, [&] { desktop.open<DotpsForm>(); });
    commands.add(cmd::dot_a, for_period(desktop, dot_a));
    commands.add(cmd::dot_n, [&] { desktop.preview(dot_n(session)); });
    commands.add(cmd::dot_nr, [&] { desktop.preview(dot_nr(session)); });
    commands.add(cmd::bank_dot, [&] { preview_stock(desktop, bank_dot); });
    commands.add(cmd::dod_inf, [&] { desktop.preview(dod_inf(session)); });
    add_unlisted_commands(desktop);
}

}  // namespace kriostor
