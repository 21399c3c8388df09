#include "vet/commands.h"

namespace kriostor {

void add_vet_commands(Desktop&) {}

}  // namespace kriostor
