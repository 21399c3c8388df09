#pragma once

// The cull: stored doses of one bull and packaging that are written off, for a reason.

#include "platform/report/report.h"
#include "platform/store/tables.h"
#include "platform/text/dates.h"

namespace kriostor {

inline constexpr const char* nothing_culled = "За даний період вибракування не проводилось!";

struct CullingAct {
    DateRange days;
    QDate pddat_akt;         ///< the date of the act
    bool plutil = false;     ///< it also speaks of disposal
    bool certified = false;  ///< the layout BRAK_2, which the second commission signs too
};

/// The act over the table P_BRAK. A cull whose bull, reason or packaging is unknown is left out.
Report culling_act(Tables& tables, const CullingAct& act);

}  // namespace kriostor
