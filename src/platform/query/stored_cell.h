#pragma once

// Private to this folder: the fields of stored records as SQLite is given them.

#include <optional>
#include <string_view>

#include "platform/query/sql_value.h"
#include "platform/store/dbf/format.h"

namespace kriostor {

/// A text field of a stored record in UTF-8, and the record's number.
struct Converted {
    qint64 number = 0;
    std::string text;
};

/// A field as SQLite is given it. A text or bytes that are `lasting` lie in the records or in a copy of their fields,
/// which stay put while the query runs; others lie in the cursor, until it reads another row.
struct Cell {
    int type = SQLITE_NULL;
    qint64 whole = 0;
    double fraction = 0;
    std::string_view bytes;
    bool lasting = false;

    static Cell of(const SqlValue& value);
};

/// The value that the cell holds, kept apart from where its bytes lie.
SqlValue sql_of(const Cell& cell);

/// As SQLite orders two values of a column: null, then numbers, then texts by the collation `store`, then bytes.
int compare_cells(const Cell& a, const Cell& b);

/// Whether the eight digits of a stored day name a day that its month has.
bool is_day(std::string_view digits);

/// A field of a stored row straight from its bytes, as to_sql would give its value, for the kinds of field that
/// reports read most; nothing for any other. A pass through Value costs several times as much.
std::optional<Cell> stored_cell(const dbf::Format& format, const char* record, qint64 number, const Column& column,
                                int place, Converted& converted);

}  // namespace kriostor
