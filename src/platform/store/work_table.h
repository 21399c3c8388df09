#pragma once

#include "platform/store/row.h"

namespace kriostor {

/// A table in memory that belongs to whoever holds it: a query's result, a report's source, a list on the screen.
class WorkTable {
public:
    WorkTable() : WorkTable({}, {}) {}
    WorkTable(QString name, std::vector<Column> columns);
    explicit WorkTable(const TableDef& definition);

    const QString& name() const;
    void rename(QString name);
    const Structure& structure() const;
    /// Existing rows get it empty.
    void add_column(const Column& column);
    /// The same for several at once, which moves each row's values once.
    void add_columns(const std::vector<Column>& columns);

    /// A row of this table's shape that is not in it.
    Row blank_row() const { return blank_; }
    /// The reference holds until the next change of `rows`.
    Row& append(const FieldValues& values = {});
    /// Appends the fields that `row` has under the same names.
    Row& append_copy(const Row& row);
    void sort(const std::vector<SortKey>& keys) { sort_rows(rows, keys); }

    int size() const { return static_cast<int>(rows.size()); }
    bool empty() const { return rows.empty(); }
    auto begin() { return rows.begin(); }
    auto end() { return rows.end(); }
    auto begin() const { return rows.begin(); }
    auto end() const { return rows.end(); }

    std::vector<Row> rows;

private:
    Row blank_;
};

}  // namespace kriostor
