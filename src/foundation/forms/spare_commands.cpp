/*
 * Registers windows and routines under short names, so that each can be started as a command
 * without a menu.
 */
#include "foundation/forms/spare_commands.h"

#include <QFileInfo>

#include "foundation/forms/period_dialogs.h"
#include "foundation/forms/spare_forms.h"
#include "foundation/timesheet.h"

namespace kriostor {
namespace {

/// The chosen table lies in the folder RID, under the folder that the timesheet is given.
void timesheet_of_chosen_table(Session& session) {
    const QFileInfo table(session.dialogs.file_to_open("Табель", "*.dbf *.DBF"));
    // Also ends the routine when the file dialog was cancelled, as an empty path is no file.
    if (!table.isFile()) return;
    // Going up twice drops the file and its folder: D:/pay/RID/t05.dbf gives the folder D:/pay
    // with a closing backslash, and the name t05.
    tbl_xls(session, {session.host.windows_path(QFileInfo(table.path()).path()) + '\\', table.completeBaseName()});
}

}  // namespace

void add_spare_commands(Desktop& desktop) {
    Commands& commands = desktop.commands;
    commands.add(Command<>{"ln"}, [&] { desktop.open<Ln>(); });
    commands.add(Command<>{"qxv"}, [&] { desktop.open<Qxv>(); });
    commands.add(Command<>{"pf"}, [&] { Pf(desktop, true).exec(); });
    commands.add(Command<>{"pfp"}, [&] { Pf(desktop, false).exec(); });
    commands.add(Command<>{"v_dat"}, [&] { v_dat(desktop); });
    commands.add(Command<>{"tbl_xls"}, [&] { timesheet_of_chosen_table(desktop.session); });
}

}  // namespace kriostor
