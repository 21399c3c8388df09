#pragma once

// The lists of farms by their debt.

#include "foundation/session.h"
#include "platform/report/report.h"
#include "settlements/farm_ledger.h"
#include "settlements/receipts.h"

namespace kriostor {

struct DebtorScope {
    TreeFilter filter;
    Period period;
    Sector sector;
    bool plsum = false;  ///< with the doubtful and hopeless debts
};

/// `pnpar`: which farms the debtor list keeps.
enum class Debtors { all_farms, from_limit, owing };

/// The debtor list, with each family of farms in one row. `pnbsum` is the least debt of Debtors::from_limit.
Report who(Session& session, const DebtorScope& scope, Debtors pnpar, Decimal pnbsum = {});
/// Every farm on its own, with its turnovers split into semen, nitrogen, vet goods and the rest.
Report whoiswho(Session& session, const DebtorScope& scope);
/// The debts that have not moved this year, marked by the closed years that opened with the same amount.
Report borg3(Session& session);
/// The doubtful or the hopeless debts before the day `pddat`. Repayments that meet no debt are listed apart.
Report z_sumn(Session& session, Debt debt, QDate pddat);

/// "1,234.50" in at least `width` places: how amounts stand inside the lines of the lists and the acts.
QString comma_amount(Decimal amount, int width);

}  // namespace kriostor
