/*
 * Declares the one entry point that registers the subsidy commands with a desktop.
 */
#pragma once

namespace kriostor {

class Desktop;

void add_subsidies_commands(Desktop& desktop);

}  // namespace kriostor
