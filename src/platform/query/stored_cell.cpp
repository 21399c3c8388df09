#include "platform/query/stored_cell.h"

#include "platform/query/functions.h"
#include "platform/store/dbf/fields.h"
#include "platform/text/strings.h"

namespace kriostor {
namespace {

constexpr qint64 powers_of_ten[] = {1, 10, 100, 1'000, 10'000, 100'000, 1'000'000};

/// A field of blanks, a sign, at most fifteen digits and a point, as SQLite is given it: a whole number where its
/// decimals are zero. Read for each number field of each row, so it costs no division and no result in memory.
std::optional<Cell> plain_number(std::string_view bytes) {
    std::size_t at = dbf::after_blanks(bytes);
    if (at == bytes.size()) return Cell{SQLITE_INTEGER, 0};
    const bool negative = bytes[at] == '-';
    at += negative;
    if (bytes.size() - at > 16) return std::nullopt;
    qint64 number = 0;
    // Before the point, once there is one.
    qint64 whole = 0;
    int decimals = -1;
    bool has_fraction = false;
    for (; at < bytes.size(); ++at) {
        const unsigned digit = static_cast<unsigned char>(bytes[at]) - '0';
        if (digit <= 9) {
            number = number * 10 + digit;
            if (decimals >= 0) {
                ++decimals;
                has_fraction = has_fraction || digit != 0;
            }
        } else if (bytes[at] == '.' && decimals < 0) {
            decimals = 0;
            whole = number;
        } else {
            return std::nullopt;
        }
    }
    // Sixteen places hold at most fifteen digits beside a point.
    if (decimals < 0 && number >= 1'000'000'000'000'000) return std::nullopt;
    if (decimals >= std::ssize(powers_of_ten)) return std::nullopt;
    if (!has_fraction) {
        const qint64 value = decimals < 0 ? number : whole;
        return Cell{SQLITE_INTEGER, negative ? -value : value};
    }
    const double digits = static_cast<double>(negative ? -number : number);
    return Cell{SQLITE_FLOAT, 0, digits / static_cast<double>(powers_of_ten[decimals])};
}

/// Whether a text has no byte outside ASCII, eight bytes at a time.
bool is_ascii(std::string_view text) {
    constexpr quint64 high_bits = 0x8080'8080'8080'8080;
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        if (qFromLittleEndian<quint64>(text.data() + at) & high_bits) return false;
    }
    for (; at < text.size(); ++at) {
        if (static_cast<unsigned char>(text[at]) >= 0x80) return false;
    }
    return true;
}

/// The UTF-8 of each byte of a code page, as its decoding gives it.
const std::array<std::string, 256>& utf8_letters(CodePage page) {
    const auto letters_of = [](CodePage page) {
        std::array<std::string, 256> letters;
        for (int byte = 0; byte < 256; ++byte) {
            letters[byte] = decode(std::string(1, static_cast<char>(byte)), page).toStdString();
        }
        return letters;
    };
    static const auto cp1251 = letters_of(CodePage::cp1251), cp866 = letters_of(CodePage::cp866);
    return page == CodePage::cp866 ? cp866 : cp1251;
}

}  // namespace

Cell Cell::of(const SqlValue& value) {
    return std::visit(
        [](const auto& held) {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, qint64>) return Cell{SQLITE_INTEGER, held};
            if constexpr (std::is_same_v<Held, double>) return Cell{SQLITE_FLOAT, 0, held};
            if constexpr (std::is_same_v<Held, std::string>) return Cell{SQLITE_TEXT, 0, 0, held};
            if constexpr (std::is_same_v<Held, QByteArray>) {
                return Cell{SQLITE_BLOB, 0, 0, {held.data(), static_cast<std::size_t>(held.size())}};
            }
            return Cell{};
        },
        value);
}

SqlValue sql_of(const Cell& cell) {
    switch (cell.type) {
        case SQLITE_INTEGER: return cell.whole;
        case SQLITE_FLOAT: return cell.fraction;
        case SQLITE_TEXT: return std::string(cell.bytes);
        case SQLITE_BLOB: return QByteArray(cell.bytes.data(), std::ssize(cell.bytes));
        default: return {};
    }
}

int compare_cells(const Cell& a, const Cell& b) {
    const auto rank = [](const Cell& cell) { return cell.type == SQLITE_FLOAT ? SQLITE_INTEGER : cell.type; };
    static constexpr int ranks[] = {0, 1, 1, 2, 3, 0};  // by SQLite's type codes, from 1; null is 5
    if (rank(a) != rank(b)) return ranks[rank(a) % 5] < ranks[rank(b) % 5] ? -1 : 1;
    switch (a.type) {
        case SQLITE_TEXT: return compare_store_texts(a.bytes, b.bytes);
        case SQLITE_BLOB: {
            const int order = a.bytes.compare(b.bytes);
            return order < 0 ? -1 : order > 0;
        }
        case SQLITE_NULL: return 0;
        default: break;
    }
    if (a.type == SQLITE_INTEGER && b.type == SQLITE_INTEGER) return a.whole < b.whole ? -1 : a.whole > b.whole;
    const auto number = [](const Cell& cell) {
        return cell.type == SQLITE_INTEGER ? static_cast<long double>(cell.whole)
                                           : static_cast<long double>(cell.fraction);
    };
    return number(a) < number(b) ? -1 : number(a) > number(b);
}

bool is_day(std::string_view digits) {
    if (digits.size() != 8) return false;
    // Each byte one of '0' to '9': 0x30 to 0x39, which adding 6 leaves below 0x40.
    const auto word = qFromLittleEndian<quint64>(digits.data());
    constexpr quint64 high_halves = 0xf0f0'f0f0'f0f0'f0f0, zeros = 0x3030'3030'3030'3030, sixes = 0x0606'0606'0606'0606;
    if ((word & high_halves) != zeros || ((word + sixes) & high_halves) != zeros) return false;
    const auto digit = [&](int at) { return digits[at] - '0'; };
    const int year = digit(0) * 1000 + digit(1) * 100 + digit(2) * 10 + digit(3);
    const int month = digit(4) * 10 + digit(5), day = digit(6) * 10 + digit(7);
    if (year == 0 || month < 1 || month > 12 || day < 1) return false;
    if (day <= 28) return true;
    constexpr int month_days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool is_leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return day <= month_days[month - 1] + (month == 2 && is_leap);
}

std::optional<Cell> stored_cell(const dbf::Format& format, const char* record, qint64 number, const Column& column,
                                int place, Converted& converted) {
    const dbf::Slot& slot = format.slots[place];
    if (slot.null_bit >= 0 || slot.letter != static_cast<char>(column.type)) return std::nullopt;
    switch (column.type) {
        case FieldType::text: {
            const std::string_view text = dbf::text_bytes_of(slot, record);
            if (is_ascii(text)) return Cell{.type = SQLITE_TEXT, .bytes = text, .lasting = true};
            // The columns of an outer table are read again for each row joined to it, so a row's decoded text is
            // kept until the cursor reads another.
            if (converted.number != number) {
                const auto& letters = utf8_letters(format.page);
                converted.text.clear();
                for (const char byte : text) converted.text += letters[static_cast<unsigned char>(byte)];
                converted.number = number;
            }
            return Cell{.type = SQLITE_TEXT, .bytes = converted.text};
        }
        case FieldType::date: {
            const std::string_view day = dbf::bytes_of(slot, record);
            if (day == "        ") return Cell{.type = SQLITE_TEXT, .bytes = "", .lasting = true};
            // A day that its month has; anything else is QDate's to judge.
            if (!is_day(day)) return std::nullopt;
            if (converted.number != number) {
                converted.text = {day[0], day[1], day[2], day[3], '-', day[4], day[5], '-', day[6], day[7]};
                converted.number = number;
            }
            return Cell{.type = SQLITE_TEXT, .bytes = converted.text};
        }
        case FieldType::number: return plain_number(dbf::bytes_of(slot, record));
        default: return std::nullopt;
    }
}

}  // namespace kriostor
