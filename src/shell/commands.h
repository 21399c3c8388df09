#pragma once

namespace kriostor {

class Desktop;

/// Adds the commands and pads of every folder before the shell. The shell's own come with its Application.
void add_folder_commands(Desktop& desktop);

}  // namespace kriostor
