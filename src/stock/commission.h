#pragma once

// The small tables of those who sign the acts: ACT_BRAK, ACT_BRA, ACT_INV, ACT_VIB and ACT_VBB.

#include "platform/store/tables.h"
#include "schema/stock_tables.h"

namespace kriostor {

/// Copies a missing table from its model or, without one, makes it with the usual posts.
void provide_commission(Tables& tables, const TableDef& table);
/// The same, and gives its rows under the table's name, for a layout.
WorkTable commission(Tables& tables, const TableDef& table);

}  // namespace kriostor
