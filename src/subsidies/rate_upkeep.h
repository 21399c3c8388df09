#pragma once

// Bringing the bulls' subsidy rates into line with the categories. The two upgrades do nothing in a closed year.

#include "foundation/session.h"

namespace kriostor {

/// `bull`, `nom`, `klich` and `dot` of the bulls whose rate is that of no category.
WorkTable outdated_rates(Tables& tables);
void clear_rates(Tables& tables, const WorkTable& bulls);

/// Fills the bulls' percentages, full rates and classes from their rates.
void r_dotn(Session& session);
/// Makes the categories D_DOT of the older classes, and gives the bulls and the portions of 2007 their category.
void d_dotn(Session& session);

}  // namespace kriostor
