/*
 * Lets a Desktop gain its settlement commands through one call.
 */
#pragma once

namespace kriostor {

class Desktop;

void add_settlements_commands(Desktop& desktop);

}  // namespace kriostor
