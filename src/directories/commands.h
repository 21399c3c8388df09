/*
 * Declares the one function that adds the directories' commands to a desktop.
 */
#pragma once

namespace kriostor {

class Desktop;

void add_directories_commands(Desktop& desktop);

}  // namespace kriostor
