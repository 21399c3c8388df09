#pragma once

#include "foundation/session.h"

namespace kriostor {

/// Gives each bull without a seller that of its first purchase, and sets `kod_e` of every bull that has one.
/// Throws InUse, with nothing changed, while the bulls directory is open anywhere.
void post_bull(Session& session);

}  // namespace kriostor
