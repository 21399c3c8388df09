#pragma once

// What the service's windows ask of the program around them.

#include "foundation/forms/form.h"
#include "service/data_archive.h"
#include "service/maintenance.h"

namespace kriostor {

/// Open windows hold their tables, and show rows that are about to be replaced. False, after a message, when one of
/// them is being edited.
bool close_windows(Desktop& desktop);
/// Reads the settings and the year of the data folder in use again, and rebuilds the caption and the menus.
void reload(Desktop& desktop);

ArchOptions archiving(Desktop& desktop, bool lmess = false);
Browse browser(Desktop& desktop);

/// "Вихід"
Button& exit_button(FmBlank& form);
/// "Увага!" above a warning.
Item warning(FmBlank& form, Label& text);

}  // namespace kriostor
