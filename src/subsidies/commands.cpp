#include "subsidies/commands.h"

namespace kriostor {

void add_subsidies_commands(Desktop&) {}

}  // namespace kriostor
