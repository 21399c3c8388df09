#pragma once

#include <functional>
#include <map>

#include "platform/store/work_table.h"

namespace kriostor {

/// A column that the rows lack, worked out from a row's place in `rows` when the layout reads it, so that only the
/// rows that are printed pay for it, and a row of a long report need hold no more than its place.
struct ComputedColumn {
    Column column;
    std::function<Value(int line)> value;  ///< `line` counts the rows from 0
};

/// Everything that one printout needs. It owns its data, so any number of previews can stand open at once.
struct Report {
    QString layout;                        ///< "ORD" is layouts/ORD.json of some folder
    WorkTable rows;                        ///< in the order in which they are printed
    std::map<QString, Value> variables;    ///< by lower-case name; a picture is the bytes of its file
    std::vector<WorkTable> more_tables;    ///< further tables, which the layout calls by name
    std::vector<ComputedColumn> computed;  ///< of `rows`
    int copies = 1;

    /// A column of the row at `line` of `rows`, computed or not.
    Value value(int line, FieldName name) const {
        for (const ComputedColumn& column : computed) {
            if (column.column.name == name) return column.value(line);
        }
        return rows.rows[line][name];
    }
};

}  // namespace kriostor
