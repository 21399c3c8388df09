#pragma once

// The reports for the state breeding body. Sales count only within Ukraine, and never those to the own farm.

#include "reports/request.h"

namespace kriostor {

/// Sales per district and breed.
MaybeReport sperop(Session& session, const ReportRequest& request);
/// The same of the dairy breeds.
MaybeReport speropm(Session& session, const ReportRequest& request);
/// Sales of certified bulls per breed.
MaybeReport speropp(Session& session, const ReportRequest& request);
/// Sales of certified bulls to breeding enterprises.
MaybeReport speropl(Session& session, const ReportRequest& request);

// Tables 22 to 28 count the dairy breeds alone.

MaybeReport upl_n(Session& session, const ReportRequest& request);  ///< 22: the stock's genetic quality, and the need
MaybeReport upl_f(Session& session, const ReportRequest& request);  ///< 23: the stock by packaging
MaybeReport upl_z(Session& session, const ReportRequest& request);  ///< 24: collected
MaybeReport upl_s(Session& session, const ReportRequest& request);  ///< 25: bought from breeding enterprises
MaybeReport upl_r(Session& session, const ReportRequest& request);  ///< 26: sold, and of that to the private sector
MaybeReport upl_p(Session& session, const ReportRequest& request);  ///< 27: sold to breeding enterprises
MaybeReport upl_g(Session& session, const ReportRequest& request);  ///< 28: sold to breeding farms

/// Sales per dairy breed beside those of the same period a year before, which are read with that year's directories.
MaybeReport upl_y(Session& session, const ReportRequest& request);

}  // namespace kriostor
