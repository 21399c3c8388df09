#pragma once

// SQLite groups by sorting, which takes seconds over a million orders. These add them up first, in one pass.

#include <functional>

#include "directories/tree_filter.h"

namespace kriostor {

/// Adds an order to the row of its group.
using AddOrder = std::function<void(Row& totals, const Row& order, const Row& bull)>;

/// A row for each group of the scope's orders whose places share these names, from the country down, in the order of
/// the names. It has the names, the codes of the farm that comes first in its directory, such as `gosp`, and these
/// columns. An order whose bull is missing counts nowhere.
WorkTable totals_by_place(Tables& tables, const Scope& scope, const QString& name, const std::vector<TextField>& names,
                          const std::vector<TextField>& codes, std::vector<Column> columns, const AddOrder& add);

/// Rows like `blank` by the number that `group_of` gives an order's date; with none the order is left out, as is one
/// whose bull is missing. Where the order went does not matter.
std::map<int, Row> totals_by_date(Tables& tables, const Row& blank,
                                  const std::function<std::optional<int>(QDate)>& group_of, const AddOrder& add);

}  // namespace kriostor
