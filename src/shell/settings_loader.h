#pragma once

#include "foundation/session.h"

namespace kriostor {

/// The settings loader: upgrades the tables of the year in use and fills the session from them. It runs at the start,
/// after the settings are edited, and whenever the data folder changes. An installation that is up to date is only
/// read. False, after a message, when there is no GLOB: the program cannot go on. Other failures throw Error. Either
/// way the settings that were in force stay so, and with them the check of the working year that a save makes.
bool ust(Session& session);

}  // namespace kriostor
