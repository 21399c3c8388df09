/*
 * Declares the call that gives a Desktop the technicians' commands and menu.
 */
#pragma once

namespace kriostor {

class Desktop;

void add_technicians_commands(Desktop& desktop);

}  // namespace kriostor
