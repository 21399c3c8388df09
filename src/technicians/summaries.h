#pragma once

// The statements of all technicians together.

#include "foundation/periods.h"
#include "foundation/session.h"
#include "platform/report/report.h"

namespace kriostor {

/// Doses, vet goods, heads and revenue of one month.
Report tso_am(Tables& tables, DateRange month);
/// The same from the opening balances up to `pddat`, which is left out.
Report tso_ay(Session& session, QDate pddat);
/// The same over every document.
Report tso_aa(Session& session);

/// The money taken in each month before the period's end.
Report tso_sum(Tables& tables, const Period& as_at);

}  // namespace kriostor
