#pragma once

// SQLite groups by sorting, which takes seconds over a million orders. These add them up first, in one pass.

#include <functional>

#include "directories/tree_filter.h"

namespace kriostor {

/// Adds an order to the row of its group.
using AddOrder = std::function<void(Row& totals, const Row& order, const Row& bull)>;

/// SENT: a row for each point that has orders in the scope, with `pkt` and these columns, for a query to join to
/// the tree. An order whose bull is missing counts nowhere.
WorkTable totals_by_point(Tables& tables, const Scope& scope, std::vector<Column> columns, const AddOrder& add);

/// Rows like `blank` by the number that `group_of` gives an order's date; with none the order is left out, as is one
/// whose bull is missing. Where the order went does not matter.
std::map<int, Row> totals_by_date(Tables& tables, const Row& blank,
                                  const std::function<std::optional<int>(QDate)>& group_of, const AddOrder& add);

}  // namespace kriostor
