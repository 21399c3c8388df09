#pragma once

#include "foundation/session.h"

namespace kriostor {

/// Brings the tables of the year in use to the layout that the program expects: makes the missing ones, adds and
/// widens columns, removes obsolete copies and completes the lists. OD and GLOB must have been read.
/// Throws InUse when a table that needs a change is open on another PC; the steps done so far stand.
void upgrade_tables(Session& session);

}  // namespace kriostor
