#pragma once

#include "platform/store/tables.h"

namespace kriostor {

/// The one-row table in which a form keeps its options. A change is written at once.
class Options {
public:
    /// Adds whatever is missing of the table, its declared columns and its row. A flag among `on_when_added` starts
    /// as true, and a column among `when_added` with that value. The table is taken exclusively only when there is
    /// something to add.
    Options(Tables& tables, const TableDef& table, const std::vector<FieldName>& on_when_added = {},
            const FieldValues& when_added = {});

    Row row() const { return tables_[table_].first(); }
    template <class T>
    T operator[](const Field<T>& field) const {
        return row()[field];
    }
    void set(FieldName name, const Value& value) const;

private:
    Tables& tables_;
    TableRef table_;
};

}  // namespace kriostor
