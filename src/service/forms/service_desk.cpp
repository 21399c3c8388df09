#include "service/forms/service_desk.h"

#include "foundation/command_ids.h"
#include "foundation/forms/browse_form.h"
#include "hv_lib/look.h"

namespace kriostor {

bool close_windows(Desktop& desktop) {
    return desktop.commands.run(cmd::re_wi);
}

void reload(Desktop& desktop) {
    Session& session = desktop.session;
    desktop.commands.run(cmd::ust);
    if (!session.old_year()) session.pyear = session.nyear;
    desktop.commands.run(cmd::retitle);
    desktop.commands.run(cmd::dm);
}

ArchOptions archiving(Desktop& desktop, bool lmess) {
    return {.lmess = lmess, .exp_2_ftp = desktop.commands.action(cmd::exp_2_ftp)};
}

Browse browser(Desktop& desktop) {
    return [&desktop](const QString& caption, const WorkTable& rows) { BrowseForm(desktop, caption, rows).exec(); };
}

Button& exit_button(FmBlank& form) {
    return form.button("Вихід", [&form] { form.request_close(); }).picture("exit").tip("Вихід").cancels();
}

Item warning(FmBlank& form, Label& text) {
    return column({form.heading("Увага!").coloured(colour::alarm), text});
}

}  // namespace kriostor
