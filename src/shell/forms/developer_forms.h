#pragma once

// The tools of the developer run.

namespace kriostor {

class Desktop;

/// Asks for a table's name or path, and shows the table.
void browse_any_table(Desktop& desktop);
/// Asks for the name of a command, and runs it.
void run_any_command(Desktop& desktop);

}  // namespace kriostor
