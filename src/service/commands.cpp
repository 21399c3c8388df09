#include "service/commands.h"

#include "foundation/forms/desktop.h"
#include "foundation/menu_commands.h"
#include "service/data_archive.h"

namespace kriostor {

void add_service_commands(Desktop& desktop) {
    Commands& commands = desktop.commands;
    commands.add(cmd::arch,
                 [&] { arch(desktop.session, {.lmess = true, .exp_2_ftp = commands.action(cmd::exp_2_ftp)}); });
}

}  // namespace kriostor
