#pragma once

// The money of the semen and of the vet goods that were sent in a period, side by side. An order counts here even
// when its bull is missing.

#include "reports/request.h"

namespace kriostor {

/// Per district.
Report vv_sper(Session& session, const ReportRequest& request);
/// Per farm and semen price, each row with at most one vet invoice, whose nitrogen is priced apart at today's
/// transport and VAT rates.
Report vv_sperg(Session& session, const ReportRequest& request);

}  // namespace kriostor
