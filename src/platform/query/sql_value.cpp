/*
 * Carries values between the store's Value, the SqlValue held on this side and SQLite's own
 * values, both ways. to_sql gives a Value the form in which SQLite compares it, give_sql and
 * bind_sql hand that form over, and read_sql and plain_value take SQLite's values back. Fractions
 * cross as doubles of at most fifteen digits, so to_sql and decimal_of both take their scale from
 * sure_scale. No state is kept between calls.
 */
#include "platform/query/sql_value.h"

#include <cmath>

#include "platform/text/error.h"
#include "platform/text/strings.h"

namespace kriostor {
namespace {

// Joins lambdas into one visitor for std::visit. The using declaration puts their call operators
// into one overload set; without it a call would be ambiguous.
template <class... Cases>
struct Overloaded : Cases... {
    using Cases::operator()...;
};

// Each of these is exact as a double, so dividing by one rounds only once. The table has to reach
// Decimal::max_scale, which sure_scale uses as an index.
constexpr double powers_of_ten[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};

/// How many decimals a double is sure to hold beside this whole part.
int sure_scale(double number) {
    // For 123456789.5, seven decimals would make 1.2e15, past fifteen digits, while six make
    // 1.2e14, so the answer is at most 6. From 1e15 on it is 0.
    int scale = Decimal::max_scale;
    while (scale > 0 && std::abs(number) * powers_of_ten[scale] >= 1e15) --scale;
    return scale;
}

std::string iso_text(QDate day) {
    if (!day.isValid()) return {};
    int year = 0, month = 0, day_of_month = 0;
    day.getDate(&year, &month, &day_of_month);
    std::string text = "0000-00-00";
    int digits = std::abs(year) * 10'000 + month * 100 + day_of_month;
    // Fills the places from the right, passing over the dashes at 7 and 4: 20260305 becomes
    // 2026-03-05.
    for (const int at : {9, 8, 6, 5, 3, 2, 1, 0}) {
        text[at] = static_cast<char>('0' + digits % 10);
        digits /= 10;
    }
    return text;
}

}  // namespace

SqlValue to_sql(Decimal number) {
    const qint64 whole = number.whole();
    if (number == whole) return whole;
    const int scale = sure_scale(static_cast<double>(whole));
    // One division of a whole count by an exact power gives the double nearest to the decimal, so
    // 0.1 comes out as the literal 0.1 would, and equal amounts compare equal in SQLite.
    return static_cast<double>(*number.digits(scale)) / powers_of_ten[scale];
}

SqlValue to_sql(const Value& value) {
    switch (value.kind()) {
        // The store takes no heed of trailing blanks, so they go here, and texts equal there
        // become equal keys.
        case Value::Kind::text: return without_trailing_blanks(value.text()).toStdString();
        case Value::Kind::number: return to_sql(value.number());
        case Value::Kind::flag: return qint64{value.flag()};
        case Value::Kind::date: return iso_text(value.date());
        case Value::Kind::moment:
            if (value.is_empty()) return std::string();
            // Nineteen characters, the longer shape that date_in accepts; parts of a second are
            // dropped.
            return iso_text(value.date()) + ' ' + value.moment().time().toString(Qt::ISODate).toStdString();
        case Value::Kind::bytes: return value.bytes();
        case Value::Kind::null: break;
    }
    return {};
}

SqlValue read_sql(sqlite3_value* value) {
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_NULL) return {};
    if (type == SQLITE_INTEGER) return qint64{sqlite3_value_int64(value)};
    if (type == SQLITE_FLOAT) return sqlite3_value_double(value);
    // The pointer is SQLite's and lasts no longer than its value, so both returns below copy the
    // bytes.
    const auto* bytes = static_cast<const char*>(sqlite3_value_blob(value));
    const int size = sqlite3_value_bytes(value);
    if (type == SQLITE_BLOB) return QByteArray(bytes, size);
    return std::string(bytes, bytes + size);
}

// SQLITE_TRANSIENT has SQLite copy texts and bytes before the call returns, so `value` may be a
// temporary.
void give_sql(sqlite3_context* to, const SqlValue& value) {
    std::visit(
        Overloaded{
            [&](std::monostate) { sqlite3_result_null(to); },
            [&](qint64 whole) { sqlite3_result_int64(to, whole); },
            [&](double fraction) { sqlite3_result_double(to, fraction); },
            [&](const std::string& text) { sqlite3_result_text(to, text.data(), std::ssize(text), SQLITE_TRANSIENT); },
            [&](const QByteArray& bytes) { sqlite3_result_blob(to, bytes.data(), bytes.size(), SQLITE_TRANSIENT); },
        },
        value);
}

// `at` counts from 1, as SQLite numbers its parameters.
void bind_sql(sqlite3_stmt* to, int at, const SqlValue& value) {
    std::visit(
        Overloaded{
            [&](std::monostate) { sqlite3_bind_null(to, at); },
            [&](qint64 whole) { sqlite3_bind_int64(to, at, whole); },
            [&](double fraction) { sqlite3_bind_double(to, at, fraction); },
            [&](const std::string& text) {
                sqlite3_bind_text(to, at, text.data(), std::ssize(text), SQLITE_TRANSIENT);
            },
            [&](const QByteArray& bytes) { sqlite3_bind_blob(to, at, bytes.data(), bytes.size(), SQLITE_TRANSIENT); },
        },
        value);
}

Decimal decimal_of(double number) {
    // A stored amount has at most six decimals, and is the double nearest to them: it has room for them, and then
    // gives them back as the sure scale below would.
    if (qint64 millionths = 0; take_millionths(number, millionths)) return Decimal::scaled(millionths, 6);
    // Written as a negation so that NaN fails too. The bound keeps the cast to qint64 below within
    // range; with a scale above 0 the product stays under 1e15 anyway.
    if (!(std::abs(number) < 9e18)) throw Error("Число завелике для обчислення.");
    const int scale = sure_scale(number);
    // As llround does it, halves away from zero, without a call for each amount that a sum adds.
    const double scaled = number * powers_of_ten[scale];
    // The cast cuts toward zero, so `rest` has the number's sign: -2.5 gives -2 and -0.5, then -3.
    auto whole = static_cast<qint64>(scaled);
    const double rest = scaled - static_cast<double>(whole);
    whole += rest >= 0.5 ? 1 : rest <= -0.5 ? -1 : 0;
    return Decimal::scaled(whole, scale);
}

// Flags come back as numbers and dates as texts; a caller that knows the column's type, such as
// key_value, restores them.
Value plain_value(const SqlValue& value) {
    return std::visit(Overloaded{
                          [](std::monostate) { return Value(); },
                          [](double fraction) { return Value(decimal_of(fraction)); },
                          [](const std::string& text) { return Value(QString::fromStdString(text)); },
                          [](const auto& as_it_is) { return Value(as_it_is); },
                      },
                      value);
}

Value plain_value(sqlite3_value* value) {
    // The size is asked for only after the argument has fetched the pointer, since fetching a text
    // may convert it to UTF-8 and change its length.
    const auto bytes_of = [&](const void* bytes) {
        return std::string_view(static_cast<const char*>(bytes), static_cast<std::size_t>(sqlite3_value_bytes(value)));
    };
    switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER: return qint64{sqlite3_value_int64(value)};
        case SQLITE_FLOAT: return decimal_of(sqlite3_value_double(value));
        case SQLITE_TEXT: {
            const std::string_view text = bytes_of(sqlite3_value_text(value));
            return QString::fromUtf8(text.data(), std::ssize(text));
        }
        case SQLITE_BLOB: {
            const std::string_view bytes = bytes_of(sqlite3_value_blob(value));
            return QByteArray(bytes.data(), std::ssize(bytes));
        }
        default: return {};
    }
}

QDate date_in(QStringView text) {
    // The size is tested first, so no index runs past the end. Parts that are not numbers become
    // 0, which QDate finds invalid, as it does 2026-02-30.
    const bool has_shape = (text.size() == 10 || (text.size() == 19 && text[10] == u' ' && text[13] == u':')) &&
                           text[4] == u'-' && text[7] == u'-';
    return has_shape ? QDate(text.first(4).toInt(), text.sliced(5, 2).toInt(), text.sliced(8, 2).toInt()) : QDate();
}

}  // namespace kriostor
