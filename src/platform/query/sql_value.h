#pragma once

// Private to this folder: how our values look inside SQLite.

#include <sqlite3.h>
#include <string>

#include "platform/text/value.h"

namespace kriostor {

/// Null, a whole number, a fraction, a text or bytes. A fraction is always the double nearest to a decimal of
/// fifteen digits, so equal amounts are equal doubles and each gives its decimal back.
using SqlValue = std::variant<std::monostate, qint64, double, std::string, QByteArray>;

SqlValue to_sql(const Value& value);
SqlValue to_sql(Decimal number);
SqlValue read_sql(sqlite3_value* value);
void give_sql(sqlite3_context* context, const SqlValue& value);
void bind_sql(sqlite3_stmt* statement, int place, const SqlValue& value);

Decimal decimal_of(double number);
/// A stored amount, of at most six decimals, as a count of millionths, where it is one below a billion.
inline bool take_millionths(double number, qint64& millionths) {
    // It is the double nearest to its decimals, and gives them back as decimal_of would.
    if (!(number < 1e9 && number > -1e9)) return false;
    const double scaled = number * 1e6;
    auto whole = static_cast<qint64>(scaled);
    const double rest = scaled - static_cast<double>(whole);
    whole += rest >= 0.5 ? 1 : rest <= -0.5 ? -1 : 0;
    millionths = whole;
    return static_cast<double>(whole) / 1e6 == number;
}
/// Null, a number, a text or bytes: SQLite alone cannot tell a date from a text.
Value plain_value(const SqlValue& value);
/// The same of a value of SQLite's.
Value plain_value(sqlite3_value* value);
/// The day of '2026-03-05' and of '2026-03-05 14:05:09'; the empty date for any other text.
QDate date_in(QStringView text);

/// Runs the body of a callback: no exception may cross SQLite's own frames.
template <class Body>
void guarded(sqlite3_context* context, Body body) {
    try {
        body();
    } catch (const std::exception& error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

}  // namespace kriostor
