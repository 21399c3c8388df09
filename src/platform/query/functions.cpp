#include "platform/query/functions.h"

#include <cstring>
#include <limits>

#include "platform/query/sql_value.h"
#include "platform/text/collation.h"
#include "platform/text/error.h"

namespace kriostor {
namespace {

/// The letter that a byte of a UTF-8 text belongs to, if it takes one byte or two. Past the end it is a blank.
std::optional<QChar> letter_around(std::string_view text, size_t at) {
    const auto byte = [&](size_t index) { return index < text.size() ? static_cast<uchar>(text[index]) : ' '; };
    if (byte(at) < 0x80) return QChar(byte(at));
    if (at > 0 && (byte(at) & 0xc0) == 0x80) --at;
    if ((byte(at) & 0xe0) != 0xc0) return std::nullopt;
    return QChar((byte(at) & 0x1f) << 6 | (byte(at + 1) & 0x3f));
}

/// The order of two single ASCII letters, as collate gives it.
const std::array<std::array<qint8, 128>, 128>& ascii_order() {
    static const auto table = [] {
        std::array<std::array<qint8, 128>, 128> orders{};
        for (int a = 0; a < 128; ++a) {
            for (int b = 0; b < 128; ++b) {
                const QChar letter_a(a), letter_b(b);
                const auto order = collate({&letter_a, 1}, {&letter_b, 1});
                orders[a][b] = static_cast<qint8>(order < 0 ? -1 : order > 0);
            }
        }
        return orders;
    }();
    return table;
}

/// Of two texts that are not the same bytes.
[[gnu::noinline]] int compare_other_texts(std::string_view a, std::string_view b) {
    const auto [in_a, in_b] = std::ranges::mismatch(a, b);

    // The first letters that differ nearly always decide, and then nothing need be decoded.
    const auto byte_a = static_cast<uchar>(in_a == a.end() ? ' ' : *in_a);
    const auto byte_b = static_cast<uchar>(in_b == b.end() ? ' ' : *in_b);
    if (byte_a < 0x80 && byte_b < 0x80) {
        if (const int order = ascii_order()[byte_a][byte_b]; order != 0) return order;
    }
    const auto letter_a = letter_around(a, in_a - a.begin()), letter_b = letter_around(b, in_b - b.begin());
    if (letter_a && letter_b) {
        if (const auto order = collate({&*letter_a, 1}, {&*letter_b, 1}); order != 0) return order < 0 ? -1 : 1;
    }

    const auto order =
        Value(QString::fromUtf8(a.data(), std::ssize(a))) <=> Value(QString::fromUtf8(b.data(), std::ssize(b)));
    return order < 0 ? -1 : order > 0;
}

/// The store's order, with letter case breaking a tie: SQLite takes equality and groups from the collation too.
int compare_texts(void*, int a_size, const void* a_bytes, int b_size, const void* b_bytes) {
    // A group's rows compare its key with itself, once for each row, and often with the very bytes of the row
    // that began the group.
    if (a_size == b_size && (a_bytes == b_bytes || std::memcmp(a_bytes, b_bytes, a_size) == 0)) return 0;
    return compare_other_texts({static_cast<const char*>(a_bytes), static_cast<std::size_t>(a_size)},
                               {static_cast<const char*>(b_bytes), static_cast<std::size_t>(b_size)});
}

[[gnu::noinline]] Decimal number_in_text(sqlite3_value* value) {
    return plain_value(read_sql(value)).number();
}

// Read for each row that a sum adds.
inline Decimal number_of(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER: return sqlite3_value_int64(value);
        case SQLITE_FLOAT: return decimal_of(sqlite3_value_double(value));
        default: return number_in_text(value);
    }
}

QString text_of(sqlite3_value* value) {
    return plain_value(read_sql(value)).to_text();
}

using Arguments = sqlite3_value**;

struct Function {
    const char* name;
    int argument_count;
    Value (*call)(Arguments);
};

constexpr Function functions[] = {
    {"exact_add", 2, [](Arguments a) -> Value { return number_of(a[0]) + number_of(a[1]); }},
    {"exact_subtract", 2, [](Arguments a) -> Value { return number_of(a[0]) - number_of(a[1]); }},
    {"exact_multiply", 2, [](Arguments a) -> Value { return number_of(a[0]) * number_of(a[1]); }},
    {"exact_divide", 2,
     [](Arguments a) { return number_of(a[1]) == 0 ? Value() : Value(number_of(a[0]) / number_of(a[1])); }},
    {"round", 1, [](Arguments a) -> Value { return number_of(a[0]).rounded(); }},
    {"round", 2, [](Arguments a) -> Value { return number_of(a[0]).rounded(sqlite3_value_int(a[1])); }},
    {"val", 1, [](Arguments a) -> Value { return Decimal::leading(text_of(a[0])); }},
    {"upper", 1, [](Arguments a) -> Value { return text_of(a[0]).toUpper(); }},
    {"lower", 1, [](Arguments a) -> Value { return text_of(a[0]).toLower(); }},
    {"year", 1, [](Arguments a) -> Value { return date_in(text_of(a[0])).year(); }},
    {"month", 1, [](Arguments a) -> Value { return date_in(text_of(a[0])).month(); }},
    {"day", 1, [](Arguments a) -> Value { return date_in(text_of(a[0])).day(); }},
};

void call_function(sqlite3_context* context, int count, Arguments arguments) {
    const auto is_null = [](sqlite3_value* value) { return sqlite3_value_type(value) == SQLITE_NULL; };
    if (std::any_of(arguments, arguments + count, is_null)) return;
    const auto* function = static_cast<const Function*>(sqlite3_user_data(context));
    guarded(context, [&] { give_sql(context, to_sql(function->call(arguments))); });
}

/// A sum lives in zeroed memory of SQLite's, which is not aligned well enough to be used as a Decimal in place. The
/// amounts that it nearly always adds, of up to six decimals, are counted in millionths; any other number, and what
/// 64 bits of millionths cannot hold, goes to the Decimal. Both are exact, so the sum is the same either way.
struct Sum {
    qint64 millionths;
    char rest[sizeof(Decimal)];

    Decimal rest_of() const {
        Decimal number;
        std::memcpy(static_cast<void*>(&number), rest, sizeof number);
        return number;
    }
    Decimal total() const { return rest_of() + Decimal::scaled(millionths, 6); }
};

template <bool adding>
[[gnu::noinline]] void change_rest(sqlite3_context* context, Sum& sum, sqlite3_value* value) {
    guarded(context, [&] {
        const Decimal number = number_of(value);
        const Decimal rest = sum.rest_of() + (adding ? number : -number);
        std::memcpy(sum.rest, &rest, sizeof rest);
    });
}

// Read for each row that a sum adds.
template <bool adding>
void change_sum(sqlite3_context* context, int, Arguments arguments) {
    auto* sum = static_cast<Sum*>(sqlite3_aggregate_context(context, sizeof(Sum)));
    if (!sum) return sqlite3_result_error_nomem(context);
    sqlite3_value* value = arguments[0];
    const auto count = [&](qint64 millionths) {
        qint64 total = 0;
        if (__builtin_add_overflow(sum->millionths, adding ? millionths : -millionths, &total)) return false;
        sum->millionths = total;
        return true;
    };
    qint64 millionths = 0;
    switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER: {
            constexpr qint64 most = std::numeric_limits<qint64>::max() / 1'000'000;
            const qint64 whole = sqlite3_value_int64(value);
            if (whole <= most && whole >= -most && count(whole * 1'000'000)) return;
            break;
        }
        case SQLITE_FLOAT:
            if (take_millionths(sqlite3_value_double(value), millionths) && count(millionths)) return;
            break;
        default: break;
    }
    change_rest<adding>(context, *sum, value);
}

void give_sum(sqlite3_context* context) {
    const auto* sum = static_cast<const Sum*>(sqlite3_aggregate_context(context, 0));
    guarded(context, [&] { give_sql(context, to_sql(sum ? sum->total() : Decimal())); });
}

}  // namespace

int compare_store_texts(std::string_view a, std::string_view b) {
    return compare_texts(nullptr, static_cast<int>(a.size()), a.data(), static_cast<int>(b.size()), b.data());
}

void add_functions(sqlite3* database) {
    constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_collation(database, "store", SQLITE_UTF8, nullptr, compare_texts);
    for (const Function& function : functions) {
        sqlite3_create_function(database, function.name, function.argument_count, flags,
                                const_cast<Function*>(&function), call_function, nullptr, nullptr);
    }
    sqlite3_create_window_function(database, "sum", 1, flags, nullptr, change_sum<true>, give_sum, give_sum,
                                   change_sum<false>, nullptr);
}

}  // namespace kriostor
