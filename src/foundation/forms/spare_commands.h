#pragma once

namespace kriostor {

class Desktop;

/// The foundation's windows and routines that no menu reaches, for the developer run to start by name.
void add_spare_commands(Desktop& desktop);

}  // namespace kriostor
