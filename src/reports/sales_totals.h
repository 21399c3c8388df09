#pragma once

// Sales of the whole tree by region, month and year, and the returns.

#include "reports/request.h"

namespace kriostor {

/// Doses per region.
MaybeReport spero(Session& session, const ReportRequest& request);
/// The months of the period (`kod` 1), then a row for each earlier year (`kod` 2), back to the first missing folder.
Report sperb(Session& session, const ReportRequest& request);
/// Doses per region of Ukraine: `doz_y` of the working year up to a day, and a column "doz23" for each closed year.
WorkTable spero_y(Session& session, QDate before);
/// The orders that were deleted after dispatch.
MaybeReport povern(Session& session, const ReportRequest& request);

}  // namespace kriostor
