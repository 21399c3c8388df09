/*
 * Declares the one call that registers the stock commands.
 */
#pragma once

namespace kriostor {

class Desktop;

void add_stock_commands(Desktop& desktop);

}  // namespace kriostor
