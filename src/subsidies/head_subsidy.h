#pragma once

// The subsidy per head that the technicians inseminate in the private sector.

#include "subsidies/dose_subsidy.h"

namespace kriostor {

/// Gives the semen lines of the technicians' reports that lack a bull's code the bull of their name and number.
void td_bl(Tables& tables);

/// The heads of a period beyond all the year's compensated portions, scaled to the target. With `llvd` the period is
/// from 1 January to 299 days after today.
SubsidyRun dot_mps(Session& session, const RunRequest& request);
/// The heads that are refused, with the reason: per technician when `full`, else per bull.
Report dot_ps00(Session& session, const RunRequest& request, bool full);

/// One portion as it was claimed; `line` is its line in the manager.
Report archived_head_portion(Session& session, const Row& line);

enum class HeadList { full, by_bull, without_sixth_category };
/// All compensated portions together.
Report compensated_heads(Session& session, HeadList list, const QString& pctitle);

/// The kind of cow of a breed's direction, as the lists word it.
QString cow_typ(int napr);

}  // namespace kriostor
