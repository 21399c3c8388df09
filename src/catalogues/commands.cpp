/*
 * Binds the catalogue menu commands to their actions: two preview a report at once, the other
 * three open a dialog.
 */
#include "catalogues/commands.h"

#include "catalogues/forms/catalogue_form.h"
#include "catalogues/forms/certificate_form.h"
#include "foundation/menu_commands.h"

namespace kriostor {

// The handlers keep `desktop` by reference and are stored in its own `commands`, so it must live
// as long as they can be called.
void add_catalogues_commands(Desktop& desktop) {
    Commands& commands = desktop.commands;
    commands.add(cmd::kat_no, [&] { desktop.preview(kat_no(desktop.tables())); });
    commands.add(cmd::kt, [&] { KtForm::open(desktop, Direction::dairy); });
    commands.add(cmd::ktb, [&] { KtForm::open(desktop, Direction::beef); });
    commands.add(cmd::svd, [&] { desktop.open<SvdForm>(); });
    commands.add(Command<>{"kt_old"}, [&] {
        desktop.preview(catalogue_report(desktop.tables(), kt_old(desktop.session), CatalogueList::catalogue));
    });
}

}  // namespace kriostor
