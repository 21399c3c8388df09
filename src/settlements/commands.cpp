#include "settlements/commands.h"

namespace kriostor {

void add_settlements_commands(Desktop&) {}

}  // namespace kriostor
