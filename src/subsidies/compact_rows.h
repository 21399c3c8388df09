#pragma once

// A run waits in the manager until the user saves it, and over the whole tree it is a row for every farm, bull and day
// of the year: held as rows, its values would cost far more than the tables that it came from.

#include "platform/store/work_table.h"

namespace kriostor {

/// Rows in few bytes: each column's distinct values once, and for each row the number of its value in each column.
/// They become rows again, exactly as they were, only when they are wanted whole.
class CompactRows {
public:
    /// Empties `rows` as it goes, so that they are never held twice.
    explicit CompactRows(WorkTable&& rows);

    int size() const;
    WorkTable rows() const;

private:
    QString name_;
    std::vector<Column> columns_;
    std::vector<std::vector<Value>> values_;  ///< each column's distinct values
    std::vector<quint32> numbers_;            ///< for each row, one for each column
};

}  // namespace kriostor
