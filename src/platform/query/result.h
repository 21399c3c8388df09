#pragma once

// Private to this folder.

#include "platform/store/work_table.h"

namespace kriostor {

/// A column of a result, as SQLite gave it.
struct ResultColumn {
    FieldName name;
    std::optional<Column> expected;  ///< what the text of the query suggests
    std::vector<Value> values;       ///< see plain_value
};

/// A column is as expected if its values allow, which in a UNION they may not; otherwise they decide its type.
WorkTable typed_result(const QString& name, const std::vector<ResultColumn>& columns);

}  // namespace kriostor
