/*
 * Ties the menu commands about trips to what they do: most open a form, while the rest ask for a
 * period or a sector and then preview a report or write a workbook. Cancelling a question ends the
 * command with nothing done.
 */
#include "trips/commands.h"

#include "foundation/forms/period_dialogs.h"
#include "foundation/menu_commands.h"
#include "trips/forms/personnel_lists.h"
#include "trips/forms/trip_dialogs.h"
#include "trips/forms/trip_editor.h"
#include "trips/forms/visit_form.h"
#include "trips/trip_reports.h"
#include "trips/visit_workbooks.h"

namespace kriostor {
namespace {

void show_trips_with_debtors(Desktop& desktop) {
    const std::optional<DateRange> window = rc_5_window(desktop);
    if (!window) return;
    if (const std::optional<Sector> sector = vib_gps(desktop)) {
        desktop.preview(rc_5_report(desktop.session, *window, *sector));
    }
}

void export_visits(Desktop& desktop, const VisitWorkbook& variant) {
    if (const std::optional<Period> period = vib_dat(desktop, Span::year)) {
        write_visit_workbook(desktop.session, variant, period->range);
    }
}

}  // namespace

// The handlers keep a reference to the desktop and run long after this function has returned, so
// the desktop must outlive them.
void add_trips_commands(Desktop& desktop) {
    Commands& commands = desktop.commands;
    commands.add(cmd::peop, [&] { desktop.open<PeopForm>(); });
    commands.add(cmd::pos, [&] { desktop.open<PosForm>(); });
    commands.add(cmd::prv, [&] { desktop.open<PrvForm>(); });
    commands.add(cmd::rc, [&] { desktop.open<RcForm>(); });
    commands.add(cmd::rc_5, [&] { show_trips_with_debtors(desktop); });
    commands.add(cmd::vidr, [&] { desktop.open<VidrForm>(); });
    // Under cmd:: stands the command's id; the same name without it is the workbook variant to
    // write.
    commands.add(cmd::vidr_mn, [&] { export_visits(desktop, vidr_mn); });
    commands.add(cmd::vidr_rc, [&] { export_visits(desktop, vidr_rc); });
    commands.add(cmd::vidr_all, [&] { export_visits(desktop, vidr_all); });
}

}  // namespace kriostor
