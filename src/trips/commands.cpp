#include "trips/commands.h"

namespace kriostor {

void add_trips_commands(Desktop&) {}

}  // namespace kriostor
