#include "catalogues/commands.h"

#include "catalogues/catalogue_stock.h"
#include "foundation/forms/desktop.h"
#include "foundation/menu_commands.h"

namespace kriostor {

void add_catalogues_commands(Desktop& desktop) {
    desktop.commands.add(cmd::kat_no, [&] { desktop.preview(kat_no(desktop.tables())); });
}

}  // namespace kriostor
