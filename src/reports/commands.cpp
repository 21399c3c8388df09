/*
 * Binds the report commands to the desktop. Most are entries in one table that gives the rule, the
 * questions and the way to start and show the report; start() takes such an entry through the
 * organisation tree if it asks for that, and run() then puts the questions, calls the rule and
 * opens the preview. A ReportRequest gathers the answers on the way. Two commands browse a work
 * table instead, and one changes the bulls directory. The menu pads are set last.
 */
#include "reports/commands.h"

#include "directories/forms/organisations_form.h"
#include "foundation/forms/browse_form.h"
#include "foundation/forms/period_dialogs.h"
#include "foundation/menu_commands.h"
#include "foundation/texts.h"
#include "reports/breeding_statistics.h"
#include "reports/bull_origin.h"
#include "reports/forms/report_dialogs.h"
#include "reports/products_sent.h"
#include "reports/sales_totals.h"
#include "reports/semen_need.h"
#include "reports/usage.h"
#include "reports/zone_sales.h"

namespace kriostor {
namespace cmd {

constexpr Command<> sper_z{"sper_z"};
constexpr Command<> sper_z_55{"sper_z_55"};
constexpr Command<> speropp{"speropp"};
constexpr Command<> speropl{"speropl"};

// No menu reaches these.
constexpr Command<> vikor_fm{"vikor_fm"};
constexpr Command<> vikor_y{"vikor_y"};
constexpr Command<> potr_sp{"potr_sp"};
constexpr Command<> ptr_sp{"ptr_sp"};

}  // namespace cmd

namespace {

// What a report can ask before it runs. Each value but whole_year opens a dialog in ask(), and a
// new value needs its case there: without one, ask() would return true with the request unchanged.
enum class Ask {
    any_dates,
    dates,
    dates_in_year,
    months,
    months_from_january,
    month,
    year,
    whole_year,
    sector,
    packaging
};
enum class Start { directly, from_tree };
enum class Preview { modeless, modal };

/// A report as the user meets it: where it starts, what it asks in turn and how it is shown.
struct ReportCommand {
    Command<> command;
    std::function<MaybeReport(Session&, const ReportRequest&)> rule;
    // Asked in this order; with none, the rule runs at once.
    std::vector<Ask> questions;
    Start start = Start::directly;
    Preview preview = Preview::modeless;
};

// Writes the member only when there is an answer, so a cancelled dialog leaves the request as it
// was.
template <class Answer, class Member>
bool take(const std::optional<Answer>& answer, Member& member) {
    if (answer) member = *answer;
    return answer.has_value();
}

/// False when the user cancels.
bool ask(Desktop& desktop, Ask question, ReportRequest& request) {
    switch (question) {
        case Ask::any_dates: return take(vib_datd(desktop), request.period);
        case Ask::dates: return take(vib_dt(desktop), request.period);
        case Ask::dates_in_year: return take(vib_dtn(desktop), request.period);
        case Ask::months: return take(vib_dat(desktop), request.period);
        case Ask::months_from_january: return take(vib_dat(desktop, Span::year_to_date), request.period);
        case Ask::month: return take(vib_datm(desktop), request.period);
        case Ask::year: return take(vib_daty(desktop), request.period);
        case Ask::sector: return take(vib_gps(desktop), request.sector);
        case Ask::packaging: return take(vib_fas(desktop), request.packaging);
        // Needs no dialog and cannot be cancelled: it takes the session's year and leaves the
        // switch for the `return true` below.
        case Ask::whole_year: request.period = {DateRange::year(desktop.session.nyear)};
    }
    return true;
}

// The request comes by value because the questions fill it in. It may already hold a filter from
// the tree or a single bull.
void run(Desktop& desktop, const ReportCommand& report, ReportRequest request) {
    for (const Ask question : report.questions) {
        // One cancelled question ends the command before the rule has read anything.
        if (!ask(desktop, question, request)) return;
    }
    MaybeReport result = report.rule(desktop.session, request);
    if (!result) return;
    if (report.preview == Preview::modal) return desktop.preview_and_wait(*std::move(result));
    desktop.preview(*std::move(result));
}

// Used in two ways: as an entry of the table it starts from the tree, while the command for a
// single bull hands it straight to run(), which ignores `start`, and so goes without the tree.
ReportCommand dispatches_by_bull() {
    return {cmd::sper_zvb, sper_zvb, {Ask::months_from_january}, Start::from_tree, Preview::modal};
}

std::vector<ReportCommand> report_commands() {
    using enum Ask;
    using enum Start;
    using enum Preview;
    // These wrap rules to fit the two parameters of ReportCommand::rule; the second also fixes a
    // third argument at true.
    const auto all_packagings = [](Session& session, auto& request) { return vikor_f(session, request); };
    const auto mixed_packagings = [](Session& session, auto& request) { return vikor_f(session, request, true); };
    const auto dairy_packagings = [](Session& session, auto& request) { return vikor_fm(session, request); };
    // An entry that names no start or preview starts directly and opens modeless. The order of the
    // questions counts: sper_zva asks for the sector before the months, speroa for the dates
    // before the sector.
    return {
        {cmd::vikor, vikor_report, {any_dates}},
        {cmd::vikor_year, vikor_report, {whole_year}},
        {cmd::vikor_s, vikor_report, {any_dates, packaging}},
        {cmd::vikor_zo, vikor_zo, {any_dates}},
        {cmd::vikor_l, vikor_l, {any_dates}},
        {cmd::vikor_y, vikor_y, {whole_year}},
        {cmd::vikor_f, all_packagings, {any_dates}},
        {cmd::vikor_f_year, all_packagings, {whole_year}},
        {cmd::vikor_f_mixed, mixed_packagings, {any_dates}},
        {cmd::vikor_fm, dairy_packagings, {any_dates}},

        {cmd::sperop, sperop, {dates, sector}, from_tree},
        {cmd::speropm, speropm, {dates, sector}, from_tree},
        {cmd::speropp, speropp, {dates, sector}},
        {cmd::speropl, speropl, {dates, sector}},
        {cmd::upl_y, upl_y, {dates, sector}},
        {cmd::upl_n, upl_n, {}},
        {cmd::upl_f, upl_f, {}},
        {cmd::upl_z, upl_z, {dates}},
        {cmd::upl_s, upl_s, {dates}},
        {cmd::upl_r, upl_r, {dates}},
        {cmd::upl_p, upl_p, {dates}},
        {cmd::upl_g, upl_g, {dates}},

        {cmd::sper_report, sper_report, {months}, from_tree, modal},
        {cmd::sper_zv, sper_zv, {months}, from_tree, modal},
        {cmd::sper_zvd, sper_zvd, {months_from_january}, from_tree, modal},
        {cmd::sper_zva, sper_zva, {sector, months}, from_tree, modal},
        dispatches_by_bull(),
        {cmd::sper_zvz, sper_zvz, {months}, from_tree, modal},
        {cmd::speroa, speroa, {dates, sector}, from_tree, modal},
        {cmd::sper_z, sper_z, {months_from_january}, from_tree},
        {cmd::sper_z_55, sper_z_55, {}},

        {cmd::zakr_bull, zakr_bull, {year}, directly, modal},
        {cmd::zakr_gosp, zakr_gosp, {year}, directly, modal},
        {cmd::potr_sp, potr_sp, {}, from_tree},

        {cmd::spero, spero, {dates}},
        {cmd::sperb, sperb, {dates_in_year}},
        {cmd::povern, povern, {month}},
        {cmd::vv_sper, vv_sper, {month}, directly, modal},
        {cmd::vv_sperg, vv_sperg, {month}, from_tree, modal},
    };
}

// With the tree, the questions come after the choice: its callback passes the filter to run(),
// which asks the rest.
void start(Desktop& desktop, const ReportCommand& report) {
    if (report.start == Start::directly) return run(desktop, report, {});
    corgp_report(desktop, [&](const TreeFilter& filter) { run(desktop, report, {.filter = filter}); });
}

void export_regions_of_all_years(Desktop& desktop) {
    const auto period = vib_datn(desktop);
    if (!period) return;
    const int nyear = desktop.session.nyear;
    BrowseForm::Heads heads = {
        {"countrynam", "Країна"}, {"oblname", "Область"}, {"doz_y", QString("Доз, %1").arg(nyear)}};
    // Covers the 99 years before the session's, whose own column is doz_y. For 2024 these are 1925
    // to 2023, with 2023 as "doz23"; so few years in a row never share their last two digits. Of
    // the chosen period only the end is used.
    for (int year = nyear - 99; year < nyear; ++year) heads["doz" + p00(year % 100, 2)] = QString("Доз, %1").arg(year);
    review_and_export(desktop, "По областях за всі роки", spero_y(desktop.session, period->range.to), heads);
}

void browse_semen_need(Desktop& desktop) {
    const BrowseForm::Heads heads = {{"countrynam", "Країна"},     {"oblname", "Область"}, {"rainame", "Район"},
                                     {"gospname", "Господарство"}, {"cows", "Корів"},      {"tels", "Телиць"},
                                     {"sp_kv", "Замовлено"},       {"potr", "Потреба"},    {"otrim", "Отримано"}};
    corgp_report(desktop, [&](const TreeFilter& filter) {
        const WorkTable farms = ptr_sp(desktop.session, filter);
        std::vector<Column> shown = farms.structure().columns();
        // The headings also serve as the list of what to show: a column without one is dropped.
        std::erase_if(shown, [&](const Column& column) { return !heads.contains(column.name.text()); });
        // At their full widths the names would push the figures out of the window.
        for (Column& column : shown) column.width = std::min(column.width, column.name == GOSP.gospname.name ? 28 : 14);
        BrowseForm(desktop, "Потреба господарств у спермі", reshaped(farms.name(), shown, farms),
                   BrowseForm::Access::read_only, heads)
            .exec();
    });
}

}  // namespace

void add_reports_commands(Desktop& desktop) {
    Commands& commands = desktop.commands;
    for (const ReportCommand& report : report_commands()) {
        // The entry is copied into the handler, because the table is a temporary that ends with
        // this loop while the handler is called later. The desktop is held by reference and must
        // outlive its commands.
        commands.add(report.command, [&desktop, report] { start(desktop, report); });
    }
    // Starts with the bull already in the request, so only the months are asked.
    commands.add(cmd::sper_zvb_of_bull,
                 [&](const QString& bull) { run(desktop, dispatches_by_bull(), {.bull = bull}); });
    commands.add(cmd::spero_y, [&] { export_regions_of_all_years(desktop); });
    commands.add(cmd::ptr_sp, [&] { browse_semen_need(desktop); });
    commands.add(cmd::post_bull, [&] { post_bull(desktop.session); });

    commands.pads["JH"] = submenu("ЖЦ",
                                  {{"Реалізація сперми за період (свої/ імпорт)", cmd::sper_z},
                                   separator(),
                                   {"55 днів", cmd::sper_z_55},
                                   separator(),
                                   {"Очистити базу даних (окрім довідників)", cmd::cle}},
                                  [](const Session& session) { return session.user.is_buh; });
    // The shell does not show this pad.
    commands.pads["TRVU"] = {
        .prompt = "TRVU",
        .hot_key = "Alt+M",
        .popup = {{"ТШО - по породах", cmd::speropp}, separator(), {"Племпідприємства", cmd::speropl}}};
}

}  // namespace kriostor
