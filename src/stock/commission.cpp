/*
 * Creates a commission table when it is first needed and hands out its rows as a work table.
 * Existence is tested again inside the transaction, as another PC may have created the table
 * meanwhile.
 */
#include "stock/commission.h"

#include "schema/starting_rows.h"

namespace kriostor {
namespace {

// ACT_INV takes its model from the DATA folder; tables not named here fall back to ACT_BRAK.
TableRef model_of(const TableDef& table) {
    const std::string_view name = table.name;
    if (name == ACT_VIB.definition.name) return ACT_V;
    if (name == ACT_VBB.definition.name) return ACT_VB;
    if (name == ACT_INV.definition.name) return in_folder("DATA", ACT_BRAK);
    return ACT_BRAK;
}

}  // namespace

void provide_commission(Tables& tables, const TableDef& table) {
    if (tables.exists(table)) return;
    Transaction change(tables);
    if (tables.exists(table)) return;
    const TableRef model = model_of(table);
    tables.exists(model) ? change.copy(model, table) : create_with_starting_rows(change, table);
    change.commit();
}

WorkTable commission(Tables& tables, const TableDef& table) {
    provide_commission(tables, table);
    WorkTable members(table);
    for (const Row& member : tables[table]) members.append_copy(member);
    return members;
}

}  // namespace kriostor
