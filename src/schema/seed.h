#pragma once

// Private to the schema: starting_rows.h is the way in.

#include "platform/store/row.h"
#include "platform/text/strings.h"

namespace kriostor {

/// The rows that one table starts with. A row may stop short of the last columns, which then stay empty.
struct Seed {
    const TableDef& table;
    std::vector<FieldName> columns;
    std::vector<std::vector<Value>> rows;
};

/// One row with nothing in it.
inline Seed blank_row(const TableDef& table) {
    return {table, {}, std::vector<std::vector<Value>>(1)};
}

/// The entries of directories that the rules know by their codes.
std::vector<Seed> directory_seeds();
/// Settings, the options of windows, and commissions.
std::vector<Seed> option_seeds();
/// The tables that list other tables or forms.
std::vector<Seed> list_seeds();

}  // namespace kriostor
