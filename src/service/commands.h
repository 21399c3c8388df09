/*
 * Declares the call that gives a desktop its service commands and menus.
 */
#pragma once

namespace kriostor {

class Desktop;

void add_service_commands(Desktop& desktop);

}  // namespace kriostor
