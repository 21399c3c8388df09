#include "vet/commands.h"

#include "foundation/menu_commands.h"
#include "vet/forms/vet_invoice_form.h"

namespace kriostor {

void add_vet_commands(Desktop& desktop) {
    desktop.commands.add(cmd::vet, [&] { desktop.open<VetForm>(); });
}

}  // namespace kriostor
