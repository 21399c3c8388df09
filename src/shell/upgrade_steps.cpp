/*
 * Runs each step as a test, a transaction, the same test again, the work and the commit;
 * edit_rows() and remove_where() instead work inside a transaction that the caller commits.
 */
#include "shell/upgrade_steps.h"

namespace kriostor {
namespace {

std::vector<Column> outstanding(Tables& tables, const ColumnStep& step) {
    if (!tables.exists(step.table)) return {};
    const Structure structure = tables.stored_structure(step.table);
    std::vector<Column> columns = step.columns;
    std::erase_if(columns, [&](const Column& wanted) {
        const Column* stored = structure.find(wanted);
        // For `widen`, a stored width of 6 against a wanted 8 stays outstanding, while 10 is left
        // alone, so no column is narrowed. A missing column is outstanding for both kinds.
        return stored && (step.kind == ColumnStep::add || stored->width >= wanted.width);
    });
    return columns;
}

}  // namespace

void upgrade_if(Tables& tables, const std::function<bool()>& needed, const std::function<void(Transaction&)>& work) {
    if (!needed()) return;
    Transaction change(tables);
    if (!needed()) return;
    work(change);
    change.commit();
}

void upgrade_columns(Tables& tables, const std::vector<ColumnStep>& steps) {
    for (const ColumnStep& step : steps) {
        const auto needed = [&] { return !outstanding(tables, step).empty(); };
        upgrade_if(tables, needed, [&](Transaction& change) {
            // Worked out again, because the columns may have changed before the transaction began.
            for (const Column& column : outstanding(tables, step)) change.set_column(step.table, column);
            if (step.fill) step.fill(change);
        });
    }
}

void edit_rows(Transaction& change, const TableDef& table, const std::function<void(Row&)>& edit) {
    for (Row& row : change[table].rows()) {
        edit(row);
        // An edit that changes nothing causes no write.
        if (row.is_changed()) change.save(row);
    }
}

void add_unless(Tables& tables, const TableDef& table, const RowTest& present, const std::vector<FieldValues>& rows) {
    // The table's existence is tested separately, since any_row() also answers false for a missing
    // table.
    const auto needed = [&] { return tables.exists(table) && !any_row(tables, table, present); };
    upgrade_if(tables, needed, [&](Transaction& change) {
        for (const FieldValues& row : rows) change.append(table, row);
    });
}

void remove_where(Transaction& change, const TableDef& table, const RowTest& test) {
    for (const Row& row : change[table].rows()) {
        if (test(row)) change.remove(row);
    }
}

bool any_row(Tables& tables, const TableDef& table, const RowTest& test) {
    return tables.exists(table) && std::ranges::any_of(tables[table], test);
}

}  // namespace kriostor
