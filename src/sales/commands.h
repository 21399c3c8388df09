/*
 * Declares the entry point that registers the sales commands on a `Desktop`, which a forward
 * declaration is enough to name.
 */
#pragma once

namespace kriostor {

class Desktop;

void add_sales_commands(Desktop& desktop);

}  // namespace kriostor
