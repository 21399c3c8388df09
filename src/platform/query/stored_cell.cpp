#include "platform/query/stored_cell.h"

#include "platform/query/functions.h"
#include "platform/store/dbf/fields.h"
#include "platform/text/strings.h"

namespace kriostor {
namespace {

constexpr qint64 powers_of_ten[] = {1, 10, 100, 1'000, 10'000, 100'000, 1'000'000};

/// The number of a field of blanks, a sign, at most fifteen digits and a point, as a whole number and its decimals.
std::optional<std::pair<qint64, int>> plain_number(std::string_view bytes) {
    std::size_t at = dbf::after_blanks(bytes);
    if (at == bytes.size()) return std::pair<qint64, int>{0, 0};
    const bool negative = bytes[at] == '-';
    at += negative;
    if (bytes.size() - at > 16) return std::nullopt;
    qint64 number = 0;
    int decimals = -1;
    for (; at < bytes.size(); ++at) {
        const unsigned digit = static_cast<unsigned char>(bytes[at]) - '0';
        if (digit <= 9) {
            number = number * 10 + digit;
            decimals += decimals >= 0;
        } else if (bytes[at] == '.' && decimals < 0) {
            decimals = 0;
        } else {
            return std::nullopt;
        }
    }
    // Sixteen places hold at most fifteen digits beside a point.
    if (decimals < 0 && number >= 1'000'000'000'000'000) return std::nullopt;
    if (decimals >= std::ssize(powers_of_ten)) return std::nullopt;
    return std::pair<qint64, int>{negative ? -number : number, std::max(decimals, 0)};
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
    int number[8];
    for (int at = 0; at < 8; ++at) {
        number[at] = static_cast<unsigned char>(digits[at]) - '0';
        if (number[at] < 0 || number[at] > 9) return false;
    }
    const int year = number[0] * 1000 + number[1] * 100 + number[2] * 10 + number[3];
    const int month = number[4] * 10 + number[5], day = number[6] * 10 + number[7];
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
            if (std::ranges::none_of(text, [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; })) {
                return Cell{.type = SQLITE_TEXT, .bytes = text, .lasting = true};
            }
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
        case FieldType::number: {
            const auto number = plain_number(dbf::bytes_of(slot, record));
            if (!number) return std::nullopt;
            const auto [digits, decimals] = *number;
            if (decimals == 0) return Cell{SQLITE_INTEGER, digits};
            if (digits % powers_of_ten[decimals] == 0) return Cell{SQLITE_INTEGER, digits / powers_of_ten[decimals]};
            return Cell{SQLITE_FLOAT, 0, static_cast<double>(digits) / static_cast<double>(powers_of_ten[decimals])};
        }
        default: return std::nullopt;
    }
}

}  // namespace kriostor
