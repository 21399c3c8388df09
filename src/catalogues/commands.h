/*
 * Declares the one call that puts the catalogue commands into a desktop.
 */
#pragma once

namespace kriostor {

class Desktop;

void add_catalogues_commands(Desktop& desktop);

}  // namespace kriostor
