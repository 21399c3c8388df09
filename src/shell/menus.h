#pragma once

#include "foundation/commands.h"

namespace kriostor {

/// The pads of the menu bar for this user, PC and year, from the left. A pad's `hot_key` is its Alt key.
std::vector<Bar> menu_pads(const Session& session, const Commands& commands);

bool is_separator(const Bar& bar);
bool is_shown(const Bar& bar, const Session& session);
/// Its condition holds, and it has a popup or a command that exists.
bool can_choose(const Bar& bar, const Session& session, const Commands& commands);

}  // namespace kriostor
