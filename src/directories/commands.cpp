#include "directories/commands.h"

namespace kriostor {

void add_directories_commands(Desktop&) {}

}  // namespace kriostor
