#pragma once

// The bytes of single fields. Whatever is no number or no date reads as empty, as it does in other DBF programs.

#include <QtEndian>
#include <bit>
#include <string_view>

#include "platform/store/dbf/format.h"
#include "platform/text/value.h"

namespace kriostor::dbf {

inline std::string_view bytes_of(const Slot& slot, const char* record) {
    return {record + slot.offset, static_cast<std::size_t>(slot.width)};
}

/// Without the blanks or zero bytes that fill the field up.
inline std::string_view text_bytes_of(const Slot& slot, const char* record) {
    std::string_view bytes = bytes_of(slot, record);
    while (!bytes.empty() && (bytes.back() == ' ' || bytes.back() == 0)) bytes.remove_suffix(1);
    return bytes;
}

/// Where the blanks that a number is aligned by end. A number field is mostly blanks, and a pass reads it in every
/// record, so they are passed eight at a time.
inline std::size_t after_blanks(std::string_view bytes) {
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        const quint64 others = qFromLittleEndian<quint64>(bytes.data() + at) ^ 0x2020202020202020;
        if (others != 0) return at + std::countr_zero(others) / 8;
    }
    while (at < bytes.size() && bytes[at] == ' ') ++at;
    return at;
}

/// The quick way for blanks followed by at most nine digits; nothing for anything else.
inline std::optional<int> plain_digits(std::string_view bytes) {
    std::size_t at = after_blanks(bytes);
    if (bytes.size() - at > 9) return std::nullopt;
    int number = 0;
    for (; at < bytes.size(); ++at) {
        if (bytes[at] < '0' || bytes[at] > '9') return std::nullopt;
        number = number * 10 + (bytes[at] - '0');
    }
    return number;
}

Decimal read_digits(std::string_view bytes);
QDate read_date(const char* bytes);
/// A flag field: T, t, Y or y is true, anything else false.
inline bool read_flag(const char* field) {
    return std::string_view("TtYy").find(*field) != std::string_view::npos;
}
QByteArray read_memo(const Format& format, const Slot& slot, const char* record);
Value read_field(const Format& format, int column, const char* record);

/// Whether a number, rounded to the slot's scale already, can be written there.
bool fits(const Slot& slot, Decimal number);
/// The value must be of the column's kind and fit it.
void write_field(const Format& format, int column, const Value& value, char* record);

}  // namespace kriostor::dbf
