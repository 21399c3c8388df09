#pragma once

// The stock of the bulls without a subsidy. `llreal` adds each bull's dispatches and collections of the working year
// and the two before it.

#include "foundation/session.h"
#include "platform/report/report.h"

namespace kriostor {

/// The bulls admitted to use.
Report bank_zd(Session& session, bool llreal = false);
/// The others.
Report bank_zn(Session& session, bool llreal = false);

/// Adds to rows that have `bull` the doses dispatched (`dozr`) and collected (`dozv`) in the working year and the two
/// before it, with the last day of each (`datr`, `datv`).
void add_three_years(Session& session, WorkTable& rows);

}  // namespace kriostor
