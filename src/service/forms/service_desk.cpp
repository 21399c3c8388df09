/*
 * Connects the service's windows with the rest of the program, largely by running its commands by
 * their ids, and builds the small pieces of window that they share.
 */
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
    // An old year keeps the pyear it has. This comes after the settings are read and before the
    // caption and menus are rebuilt, so that those are made with the right year.
    if (!session.old_year()) session.pyear = session.nyear;
    desktop.commands.run(cmd::retitle);
    desktop.commands.run(cmd::dm);
}

ArchOptions archiving(Desktop& desktop, bool lmess) {
    return {.lmess = lmess, .exp_2_ftp = desktop.commands.action(cmd::exp_2_ftp)};
}

Browse browser(Desktop& desktop) {
    return [&desktop](const QString& caption, const WorkTable& rows, const Heads& heads) {
        // Without heads the table is shown as it is. With them it is copied into a narrower
        // read-only one, whose columns follow the order of the heads; a head whose field the table
        // lacks is passed over.
        if (heads.empty()) return BrowseForm(desktop, caption, rows).exec(), void();
        std::vector<Column> columns;
        BrowseForm::Heads named;
        for (const auto& [field, head] : heads) {
            const Column* column = rows.structure().find(field);
            if (!column) continue;
            columns.push_back(*column);
            named[field] = head;
        }
        WorkTable shown(rows.name(), columns);
        for (const Row& row : rows) shown.append_copy(row);
        BrowseForm(desktop, caption, shown, BrowseForm::Access::read_only, named).exec();
    };
}

Button& exit_button(FmBlank& form) {
    return form.button("Вихід", [&form] { form.request_close(); }).picture("exit").tip("Вихід").cancels();
}

Item warning(FmBlank& form, Label& text) {
    return column({form.heading("Увага!").coloured(colour::alarm), text});
}

}  // namespace kriostor
