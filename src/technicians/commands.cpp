#include "technicians/commands.h"

namespace kriostor {

void add_technicians_commands(Desktop&) {}

}  // namespace kriostor
