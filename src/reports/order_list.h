#pragma once

// A scope's orders with their bulls and places, in one typed pass: a year's list of the whole tree has a row for
// nearly every order, and a query takes several times as long to make it.

#include "directories/tree_filter.h"
#include "platform/report/report.h"

namespace kriostor {

// Columns that a list may have besides the fields of the order, its bull, the bull's category and the place.
inline constexpr DateField dat1{"dat1"};            ///< of the last order; `dat` is that of the first
inline constexpr DateField max_dat{"max_dat"};      ///< the same
inline constexpr WholeField cou{"cou", 7};          ///< number of orders
inline constexpr WholeField ost{"ost", 9};          ///< doses
inline constexpr WholeField doz_imp{"doz_imp", 9};  ///< of imported bulls
inline constexpr WholeField doz_oth{"doz_oth", 9};  ///< of the others

struct OrderList {
    /// Those of an order's own figures, `dat1` to `doz_oth`, belong in a grouped list.
    std::vector<Column> columns;
    std::vector<SortKey> key;  ///< ascending: up to eight columns of the place and the bull, or `dat`
    /// Orders that agree in the key make one row, with their doses and money summed.
    bool grouped = false;
    /// Only the orders of bulls that have a subsidy category.
    bool subsidised = false;
};

/// A list in printing order. A row of a grouped list holds all its columns. A list of single orders has a row for
/// nearly every order, so its rows are the orders as they were read, under the list's columns of the order, and the
/// columns of their farms and bulls are computed.
struct ListedOrders {
    WorkTable rows;
    std::vector<ComputedColumn> computed;
};

/// `SPERZV`. An order whose bull is missing counts nowhere; with `only_bull`, neither does one of another bull.
ListedOrders list_orders(Tables& tables, const OrderList& list, const Scope& scope, const QString& only_bull = {});

}  // namespace kriostor
