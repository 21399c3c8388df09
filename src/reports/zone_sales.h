#pragma once

// The doses sent to a branch of the organisations tree. Rows are grouped by names, so two farms of one name in one
// district fall together unless a report tells them apart by their codes.

#include "reports/request.h"

namespace kriostor {

/// Per farm: sent before, within and up to the end of the period, with the orders of its last month.
Report sper_report(Session& session, const ReportRequest& request);
/// Each order, by farm.
Report sper_zv(Session& session, const ReportRequest& request);
/// Each order of a bull that has a subsidy category.
Report sper_zvd(Session& session, const ReportRequest& request);
/// Per farm and bull.
Report sper_zva(Session& session, const ReportRequest& request);
/// Each order, by bull; of the request's bull alone if it has one.
MaybeReport sper_zvb(Session& session, const ReportRequest& request);
/// Per bull and farm.
MaybeReport sper_zvz(Session& session, const ReportRequest& request);
/// Doses and money per farm.
MaybeReport speroa(Session& session, const ReportRequest& request);

/// Per farm, split into imported and other bulls, with the days since its last order.
MaybeReport sper_z(Session& session, const ReportRequest& request);
/// The same over all the year's orders, for the farms that have bought nothing for 55 days or more.
MaybeReport sper_z_55(Session& session, const ReportRequest& request);

}  // namespace kriostor
