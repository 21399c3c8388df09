#include "sales/commands.h"

namespace kriostor {

void add_sales_commands(Desktop&) {}

}  // namespace kriostor
