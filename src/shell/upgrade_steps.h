#pragma once

// The kinds of step that bring an older tree up to date. There is no version number: each step tests the table
// itself, so one that has nothing to do writes nothing and takes no lock.

#include "foundation/session.h"

namespace kriostor {

/// Does `work` as one commit, when `needed` says so. It is asked again under the writer's lock, since another PC may
/// be starting at the same moment.
void upgrade_if(Tables& tables, const std::function<bool()>& needed, const std::function<void(Transaction&)>& work);

/// A column that an older table lacks or, with `widen`, has too narrow. It gets the type and width of the schema.
struct ColumnStep {
    enum Kind { add, widen };

    const TableDef& table;
    Kind kind;
    std::vector<Column> columns;
    void (*fill)(Transaction&) = nullptr;  ///< runs once, in the commit that changes the columns
};
/// A table that the installation does not have is passed over.
void upgrade_columns(Tables& tables, const std::vector<ColumnStep>& steps);

/// Lets `edit` change each row of the table.
void edit_rows(Transaction& change, const TableDef& table, const std::function<void(Row&)>& edit);

using RowTest = std::function<bool(const Row&)>;
/// Appends these rows when none passes the test.
void add_unless(Tables& tables, const TableDef& table, const RowTest& present, const std::vector<FieldValues>& rows);
/// Marks the rows that pass the test deleted.
void remove_where(Transaction& change, const TableDef& table, const RowTest& test);
bool any_row(Tables& tables, const TableDef& table, const RowTest& test);

}  // namespace kriostor
