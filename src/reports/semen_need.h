#pragma once

// What the farms are planned to get, against what they got and what is in stock.

#include "reports/request.h"

namespace kriostor {

/// Per bull, for the year in which the request's period begins: still needed, short and left over. The stock is
/// always today's, and only what went to a farm that has the bull assigned counts as sent.
Report zakr_bull(Session& session, const ReportRequest& request);
/// Every farm that has a short bull assigned, also those already served.
Report zakr_gosp(Session& session, const ReportRequest& request);

/// Per farm with a herd: the doses that it needs and has ordered by quarters, against those received in the year.
Report potr_sp(Session& session, const ReportRequest& request);
/// The same for the farms with cows, without the remainders.
WorkTable ptr_sp(Session& session, const TreeFilter& filter);

}  // namespace kriostor
