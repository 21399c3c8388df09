#pragma once

#include "foundation/periods.h"
#include "foundation/session.h"
#include "platform/report/report.h"

namespace kriostor {

/// The plan of trips: for each trip with a run that starts in the period, its points and, in seven month columns, the
/// days of its runs. A month that has no column goes into the last one.
Report rc_report(Tables& tables, DateRange period);

/// For every run that starts in the window, the points whose farms have a balance today or an invoice for payment
/// planned for those days. A branch shows its head farm's figures; its own invoices count for nobody.
Report rc_5_report(Session& session, DateRange window, Sector sector);

}  // namespace kriostor
