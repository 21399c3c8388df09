/*
 * Registers the technicians' commands by name and builds the menu that refers to them by the same
 * names. A form command opens its window, after bringing old line tables to the full layout where
 * the form needs it. A report command asks for its period, and some for a part of the tree first,
 * then builds the Report and previews it; a cancelled period ends it silently. The handlers hold
 * references to the desktop and its session, which must outlive them.
 */
#include "technicians/commands.h"

#include "directories/forms/organisations_form.h"
#include "foundation/forms/period_dialogs.h"
#include "technicians/forms/opening_form.h"
#include "technicians/forms/register_forms.h"
#include "technicians/forms/report_form.h"
#include "technicians/pay.h"
#include "technicians/reconciliation.h"
#include "technicians/summaries.h"
#include "technicians/talons.h"
#include "technicians/technician_table.h"

namespace kriostor {
namespace {

using TreeTable = Report (*)(Session&, const TreeFilter&, const Period&);

void open_openings(Desktop& desktop, OstdozForm::Variant variant) {
    // The upgrade comes first, so that the form finds the full set of columns.
    new_tso(desktop.tables());
    desktop.open<OstdozForm>(variant);
}

Report reconciliation_report(Session& session, const TreeFilter& filter, const Period& as_at) {
    Reconciliation result = tso_y(session.tables, filter, as_at.range.to);
    // The warning does not stop the report: the lines that could be reconciled are still shown
    // after it.
    if (!result.unreadable_talons.empty()) session.dialogs.warn(talon_complaint(result.unreadable_talons));
    return {"TSO_Y", std::move(result.lines), {{"pctitle", as_at.pctitle}, {"pcz_c_name", filter.pcZ_C_NAME}}};
}

Report pay_report(Tables& tables, const Period& month) {
    Report list = tso_zp(tables, month.range.from.year(), month.range.from.month());
    // tso_zp gets only the year and the month, so the title is added here.
    list.variables["pctitle"] = month.pctitle;
    return list;
}

void add_forms(Desktop& desktop) {
    Commands& commands = desktop.commands;
    commands.add(Command<>{"ostdoz"}, [&] {
        // The year is read when the command runs, not when it is registered, so a change of
        // working year takes effect at once. Years up to 2007 get the older form.
        open_openings(desktop, desktop.session.nyear > 2007 ? OstdozForm::ostdoz : OstdozForm::ostdoz07);
    });
    commands.add(Command<>{"ostdoz07"}, [&] { open_openings(desktop, OstdozForm::ostdoz07); });
    commands.add(Command<>{"tso"}, [&] { desktop.open<TsoForm>(); });
    commands.add(Command<>{"spis"}, [&] {
        // Write-off lines have a short layout too, and new_tso upgrades them along with the
        // opening ones.
        new_tso(desktop.tables());
        desktop.open<SpisForm>();
    });
    commands.add(Command<>{"talon"}, [&] { desktop.open<TalonForm>(); });
}

void add_reports(Desktop& desktop) {
    Session& session = desktop.session;
    const auto over_tree = [&](const char* name, TreeTable report) {
        // `report` is captured by value because it is a parameter of over_tree, gone by the time
        // the user picks the command. `run` is copied into the handler below for the same reason.
        const auto run = [&, report](const TreeFilter& filter) {
            if (const std::optional<Period> as_at = vib_datn(desktop)) desktop.preview(report(session, filter, *as_at));
        };
        desktop.commands.add(Command<>{name}, [&, run] { corgp_report(desktop, run); });
    };
    over_tree("tso_y", reconciliation_report);
    over_tree("tso_zvty", tso_zvty);
    over_tree("tso_zvtr", tso_zvtr);

    // `ask` returns the period or nothing, and `report` takes the tables and that period.
    // Functions with other parameters are wrapped in a lambda below to fit.
    const auto for_period = [&](const char* name, auto ask, auto report) {
        desktop.commands.add(Command<>{name}, [&, ask, report] {
            if (const std::optional<Period> period = ask(desktop)) desktop.preview(report(session.tables, *period));
        });
    };
    for_period("tso_zp", vib_datm, pay_report);
    for_period("tso_zvit", vib_datm, tso_zvit);
    for_period("tso_am", vib_datm, [](Tables& tables, const Period& month) { return tso_am(tables, month.range); });
    // tso_ay needs the whole session, so the wrapper ignores the tables it is handed.
    for_period("tso_ay", vib_datn, [&](Tables&, const Period& as_at) { return tso_ay(session, as_at.range.to); });
    for_period("tso_sum", vib_datn, tso_sum);
    // This one asks for no period and runs straight away.
    desktop.commands.add(Command<>{"tso_aa"}, [&] { desktop.preview(tso_aa(session)); });
}

/// What no menu reaches.
void add_routines(Commands& commands, Session& session) {
    commands.add(Command<>{"new_tso"}, [&] { new_tso(session.tables); });
    commands.add(Command<>{"tso_zp07"}, [&] { tso_zp07(session.tables, session.nyear); });
    commands.add(Command<>{"prmin"}, [&] { prmin(session.tables); });
    // Both names give the same answer, a message, and do no other work.
    for (const char* name : {"mon", "mon0"}) commands.add(Command<>{name}, [&] { tell_no_net(session.dialogs); });
    for (const char* name : {"vm", "rupd"}) commands.add(Command<>{name}, [&] { tell_no_gross(session.dialogs); });
}

// The strings in braces must match names registered in add_forms and add_reports. The function at
// the end ties the submenu to users with `is_krs`.
Bar technicians_pad() {
    return submenu(
        "ТШО",
        {
            {"Залишки по ТШО на початок року", {"ostdoz"}},
            {"Ввод звіту по ТШО", {"tso"}},
            {"Списання сперми по ТШО", {"spis"}},
            {"Видача талонів по ТШО", {"talon"}},
            separator(),
            {"Звірка по ТШО з початку року", {"tso_y"}},
            {"Заробітна плата по ТШО", {"tso_zp"}},
            submenu("Звіт по ТШО", {{"За місяць", {"tso_zvit"}},
                                    {"З початку року", {"tso_zvty"}},
                                    {"З початку року (по агентах)", {"tso_zvtr"}}}),
            submenu("Зведені звіти по ТШО",
                    {{"За місяць", {"tso_am"}}, {"На початок місяця", {"tso_ay"}}, {"З початку року", {"tso_aa"}}}),
            separator(),
            {"Отримано коштів (помісячно)", {"tso_sum"}},
        },
        [](const Session& session) { return session.user.is_krs; });
}

}  // namespace

void add_technicians_commands(Desktop& desktop) {
    add_forms(desktop);
    add_reports(desktop);
    add_routines(desktop.commands, desktop.session);
    // Assigning by key replaces a pad already stored under "TSO".
    desktop.commands.pads["TSO"] = technicians_pad();
}

}  // namespace kriostor
