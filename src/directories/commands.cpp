#include "directories/commands.h"

#include "directories/forms/organisations_form.h"
#include "directories/forms/pickers.h"
#include "foundation/menu_commands.h"

namespace kriostor {

void add_directories_commands(Desktop& desktop) {
    Commands& commands = desktop.commands;
    commands.add(cmd::corgp, [&] { Corgp(desktop, {}).exec(); });
    commands.add(cmd::pick_point, [&](const QString& pkt) { return Corgp(desktop, {.start_point = pkt}).ask(); });
    commands.add(cmd::pick_bull, [&](const QString& nom) {
        const Row bull = VBull(desktop, nom).ask();
        return bull ? std::optional(bull[BULL.bull]) : std::nullopt;
    });
}

}  // namespace kriostor
