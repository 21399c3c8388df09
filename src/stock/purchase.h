#pragma once

// The purchase: doses of one bull and packaging that come from outside the laboratory.

#include "directories/tree_filter.h"
#include "foundation/settings.h"
#include "platform/report/report.h"
#include "schema/stock_tables.h"

namespace kriostor {

/// Gives an older POST, whose sums include VAT at 20 %, the columns `nw`, `razom` and `pdv`. It needs the table to
/// itself only then.
void upgrade_purchases(Tables& tables);

/// The amount, VAT and total from the doses and the price.
void total_purchase(const Settings& settings, Row& purchase);

enum class PurchaseList { month, year_by_months, year_by_bulls };
/// The table P_POST. A purchase whose bull or packaging is unknown is left out. A year's list ignores `month`.
Report purchase_list(Tables& tables, PurchaseList list, int year, int month);

/// The purchases from the sellers of a branch. Those of one farm, bull, packaging and day are one row, summed.
Report post_gsp(Tables& tables, const TreeFilter& filter, const Period& month);

}  // namespace kriostor
