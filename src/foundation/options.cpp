/*
 * Gives a form its one-row options table in the shape the program declares, then writes single
 * values into that row. Later reads and writes go through the first row, so the constructor has to
 * run before them.
 */
#include "foundation/options.h"

#include "schema/starting_rows.h"

namespace kriostor {

Options::Options(Tables& tables, const TableDef& table, const std::vector<FieldName>& on_when_added,
                 const FieldValues& when_added)
    : tables_(tables), table_(table) {
    const std::vector<Column> declared = table.columns();
    const auto is_missing = [&](const Column& column) { return !tables[table].has(column); };
    if (tables.exists(table) && row() && std::ranges::none_of(declared, is_missing)) return;

    Transaction change(tables);
    if (!tables.exists(table)) create_with_starting_rows(change, table);
    if (!row()) change.append(table);
    for (const Column& column : declared) {
        // Asked again inside the transaction, so a column that is there by now keeps its stored
        // value; only a column added here receives a starting one.
        if (!is_missing(column)) continue;
        change.set_column(table, column);
        if (std::ranges::count(on_when_added, column.name) > 0) change.update(row(), {{column, true}});
        for (const auto& [name, value] : when_added) {
            if (name == column.name) change.update(row(), {{name, value}});
        }
    }
    change.commit();
}

void Options::set(FieldName name, const Value& value) const {
    // Setting the value already stored opens no transaction.
    if (row()[name] == value) return;
    Transaction change(tables_);
    change.update(row(), {{name, value}});
    change.commit();
}

}  // namespace kriostor
