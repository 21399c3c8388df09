#pragma once

#include "foundation/periods.h"
#include "foundation/session.h"
#include "platform/report/report.h"

namespace kriostor {

/// A month's debit and credit turnovers by account, with their totals as account 999.
Report z_nadp(Session& session, const Period& month, Sector sector);

/// `ZNP`: a period's receipts by the product paid for and by what was received, for Z_NPM or Z_NP.
Report receipts_by_product(Tables& tables, const char* layout, const Period& period);

}  // namespace kriostor
