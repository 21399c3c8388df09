#pragma once

// `TSO_ZVIT`: the tables with a row for each technician.

#include "directories/tree_filter.h"
#include "foundation/session.h"
#include "platform/report/report.h"

namespace kriostor {

/// For one month.
Report tso_zvit(Tables& tables, const Period& month);
/// Everything before the period's end.
Report tso_zvty(Session& session, const TreeFilter& filter, const Period& as_at);
/// The same by the agents who took the money; a technician without one is left out.
Report tso_zvtr(Session& session, const TreeFilter& filter, const Period& as_at);

}  // namespace kriostor
