#include "catalogues/commands.h"

namespace kriostor {

void add_catalogues_commands(Desktop&) {}

}  // namespace kriostor
