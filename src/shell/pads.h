#pragma once

// The popups of the shell's three large pads. A bar without a command is always greyed.

#include "foundation/commands.h"

namespace kriostor {

std::vector<Bar> vvod_bars();  ///< "Ввод": the documents
std::vector<Bar> zvit_bars();  ///< "Звіти": the reports
std::vector<Bar> dov_bars();   ///< "Довідники": the directories

}  // namespace kriostor
