#include "reports/commands.h"

namespace kriostor {

void add_reports_commands(Desktop&) {}

}  // namespace kriostor
