#pragma once

#include "foundation/session.h"
#include "settlements/farm_ledger.h"

namespace kriostor {

/// `LT`: a letter to each farm of an itemised ledger that owes at the end of the period, naming the latest deliveries
/// that make up the debt. Unless `default_bank`, it names the account of the farm's last invoice for payment.
WorkTable demand_letters(Session& session, const std::vector<Account>& accounts, bool default_bank);

}  // namespace kriostor
