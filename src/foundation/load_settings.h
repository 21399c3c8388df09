#pragma once

// Fills a session from the settings of the year in use. Nothing here changes a table.

#include "foundation/session.h"

namespace kriostor {

/// The PC's roles and the three steps below. Start-up runs them one by one, with its upgrades between.
void load_settings(Session& session);

/// Publishes the rows of OD in Settings::printed and decides the edition. A closed year gives only its rates, the
/// keys that begin with "PR"; a setting whose row is gone keeps its value.
void read_od(Session& session);
/// The working year and month.
void read_glob(Session& session);
/// Gives the settings that OD lacks their defaults, and sets the typed settings and all that follows from them.
void derive_settings(Session& session);

}  // namespace kriostor
