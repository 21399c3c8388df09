/*
 * Declares the call that registers vet commands and their menu.
 */
#pragma once

namespace kriostor {

class Desktop;

void add_vet_commands(Desktop& desktop);

}  // namespace kriostor
