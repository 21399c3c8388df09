#pragma once

// A scope's orders with their bulls and places, in one typed pass: a year's list of the whole tree has a row for
// nearly every order, and a query takes several times as long to make it.

#include "directories/tree_filter.h"

namespace kriostor {

// Columns that a list may have besides the fields of the order, its bull, the bull's category and the place.
inline constexpr DateField dat1{"dat1"};            ///< of the last order; `dat` is that of the first
inline constexpr DateField max_dat{"max_dat"};      ///< the same
inline constexpr WholeField cou{"cou", 7};          ///< number of orders
inline constexpr WholeField ost{"ost", 9};          ///< doses
inline constexpr WholeField doz_imp{"doz_imp", 9};  ///< of imported bulls
inline constexpr WholeField doz_oth{"doz_oth", 9};  ///< of the others

struct OrderList {
    std::vector<Column> columns;
    std::vector<SortKey> key;  ///< ascending: up to eight columns of the place and the bull, or `dat`
    /// Orders that agree in the key make one row, with their doses and money summed.
    bool grouped = false;
    /// Only the orders of bulls that have a subsidy category.
    bool subsidised = false;
};

/// `SPERZV`. An order whose bull is missing counts nowhere; with `only_bull`, neither does one of another bull.
WorkTable list_orders(Tables& tables, const OrderList& list, const Scope& scope, const QString& only_bull = {});

}  // namespace kriostor
