#pragma once

// Claims under the rules of earlier years and of single editions. No menu reaches them.

#include "foundation/periods.h"
#include "subsidies/dose_subsidy.h"

namespace kriostor {

/// The JH edition's subsidy by month with its prices: JH in the order of the months, and JH1 by bull.
std::pair<Report, Report> jh(Session& session);
/// The per-dose run without dates of sale: portions are subtracted whole, and the list is scaled to the target.
Report dot_gm(Session& session, const RunRequest& request, const DoseOptions& options = {});
/// The same by the older classes, with breeding enterprises at 75 %.
Report dot_gmo(Session& session, const RunRequest& request, bool lnpp = false);
/// The subsidy of a period per farm and bull, by class, with nothing subtracted.
Report dot_g(Session& session, const Period& period);
/// The same per bull.
Report dot_per_bull(Session& session, const Period& period);
/// The private sector's statement of 2004: the doses sent to it, scaled to the technicians' heads.
Report dot_ps(Session& session, DateRange period);

}  // namespace kriostor
