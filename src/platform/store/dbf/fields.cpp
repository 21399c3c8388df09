#include "platform/store/dbf/fields.h"

#include <QLocale>
#include <QtEndian>
#include <cmath>
#include <cstring>

namespace kriostor::dbf {
namespace {

constexpr int currency_scale = 4;
constexpr int ms_in_day = 24 * 60 * 60 * 1000;

Decimal from_double(double number) {
    if (!std::isfinite(number) || std::abs(number) >= 1e18) return {};
    return Decimal::leading(QString::number(number, 'f', QLocale::FloatingPointShortest));
}

/// A number that fills its field may go without its leading zero.
QByteArray digits_of(const Slot& slot, Decimal number) {
    QByteArray digits = number.to_text(std::min(slot.scale, Decimal::max_scale)).toLatin1();
    if (digits.size() > slot.width && number.abs() < 1 && slot.scale > 0) digits.remove(digits.indexOf('0'), 1);
    return digits;
}

QDateTime read_moment(const char* bytes) {
    const QDate day = QDate::fromJulianDay(qFromLittleEndian<qint32>(bytes));
    const qint32 ms = qFromLittleEndian<qint32>(bytes + 4);
    if (day.year() < 1 || day.year() > 9999 || ms < 0 || ms >= ms_in_day) return {};
    // Other programs store a whole second as anything within a millisecond of it.
    return {day, QTime::fromMSecsSinceStartOfDay(std::min(ms + 500, ms_in_day - 1) / 1000 * 1000)};
}

void put_left(const Slot& slot, QByteArrayView bytes, char* field) {
    std::memset(field, ' ', slot.width);
    std::copy_n(bytes.data(), std::min<qsizetype>(bytes.size(), slot.width), field);
}

void put_right(const Slot& slot, QByteArrayView bytes, char* field) {
    Q_ASSERT(bytes.size() <= slot.width);
    std::memset(field, ' ', slot.width);
    std::ranges::copy(bytes, field + slot.width - bytes.size());
}

void write_date(const Slot& slot, QDate day, char* field) {
    if (!day.isValid()) return put_left(slot, {}, field);
    int year = 0, month = 0, day_of_month = 0;
    day.getDate(&year, &month, &day_of_month);
    int digits = year * 10000 + month * 100 + day_of_month;
    for (int at = 7; at >= 0; --at, digits /= 10) field[at] = static_cast<char>('0' + digits % 10);
}

void write_moment(const QDateTime& moment, char* field) {
    qToLittleEndian<qint32>(moment.isValid() ? moment.date().toJulianDay() : 0, field);
    qToLittleEndian<qint32>(moment.isValid() ? moment.time().msecsSinceStartOfDay() / 1000 * 1000 : 0, field + 4);
}

void write_memo(const Format& format, const Slot& slot, const Value& value, char* field) {
    const bool is_text = value.kind() == Value::Kind::text;
    const qint64 block =
        format.memos->add(is_text ? encode(value.text(), format.page) : value.bytes(), slot.letter == 'M');
    if (slot.width == 4) return qToLittleEndian<quint32>(block, field);
    put_right(slot, block == 0 ? QByteArray() : QByteArray::number(block), field);
}

/// Blanks, a minus and at most eighteen digits with or without a point: the form in which every number field is
/// written, read in one scan. Nothing for anything else, which the general reading sorts out.
std::optional<Decimal> plain_decimal(std::string_view bytes) {
    const char* at = bytes.data() + after_blanks(bytes);
    const char* const end = bytes.data() + bytes.size();
    const bool negative = at != end && *at == '-';
    if (negative) ++at;
    const char* const first = at;
    if (end - first > 19) return std::nullopt;
    const char* point = nullptr;
    // Nineteen digits still fit unsigned, so a field too long for the scan is told apart without an overflow.
    quint64 digits = 0;
    for (; at != end; ++at) {
        if (const unsigned digit = static_cast<unsigned char>(*at) - unsigned{'0'}; digit <= 9) {
            digits = digits * 10 + digit;
        } else if (*at != '.' || point) {
            return std::nullopt;
        } else {
            point = at;
        }
    }
    const auto count = end - first - (point ? 1 : 0);
    const int scale = point ? static_cast<int>(end - point - 1) : 0;
    // A field without digits reads as nought, as it does in the general reading.
    if (count == 0) return Decimal();
    if (count > 18 || scale > Decimal::max_scale) return std::nullopt;
    const auto value = static_cast<qint64>(digits);
    return Decimal::scaled(negative ? -value : value, scale);
}

}  // namespace

Decimal read_digits(std::string_view bytes) {
    if (const auto number = plain_decimal(bytes)) return *number;
    if (bytes.find_first_of("Ee,") == std::string_view::npos) return Decimal::leading(bytes);
    return from_double(QByteArray(bytes.data(), bytes.size()).replace(',', '.').trimmed().toDouble());
}

QDate read_date(const char* bytes) {
    // Eight digits are tested and taken at once, since a ledger's pass reads a date from every document.
    const quint64 letters = qFromLittleEndian<quint64>(bytes);
    constexpr quint64 zeros = 0x3030303030303030, sixes = 0x0606060606060606, high = 0xF0F0F0F0F0F0F0F0;
    if ((letters & high) != zeros || ((letters + sixes) & high) != zeros) return {};
    const auto digit = [&](int at) { return static_cast<unsigned>(letters >> 8 * at & 0xF); };
    const unsigned year = digit(0) * 1000 + digit(1) * 100 + digit(2) * 10 + digit(3);
    const unsigned month = digit(4) * 10 + digit(5);
    const unsigned day = digit(6) * 10 + digit(7);
    if (year == 0 || month - 1 > 11 || day - 1 > 27) return QDate(year, month, day);

    // Days that every month has skip QDate's own calendar, which would be the dearest part of a ledger's pass.
    const unsigned years = year + 4800 - (month < 3);
    const unsigned months = month < 3 ? month + 9 : month - 3;
    return QDate::fromJulianDay(day + (153 * months + 2) / 5 + 365 * years + years / 4 - years / 100 + years / 400 -
                                32045);
}

QByteArray read_memo(const Format& format, const Slot& slot, const char* record) {
    const std::string_view pointer = bytes_of(slot, record);
    if (text_bytes_of(slot, record).empty() && (slot.width != 4 || pointer == "    ")) return {};
    return format.memos->read(slot.width == 4 ? qint64{qFromLittleEndian<quint32>(pointer.data())}
                                              : Decimal::leading(pointer).whole());
}

Value read_field(const Format& format, int column, const char* record) {
    const Slot& slot = format.slots[column];
    const char* field = record + slot.offset;
    switch (slot.letter) {
        case 'C': return decode(text_bytes_of(slot, record), format.page);
        case 'N':
        case 'F': return read_digits(bytes_of(slot, record));
        case 'I': return qFromLittleEndian<qint32>(field);
        case 'Y': return Decimal::scaled(qFromLittleEndian<qint64>(field), currency_scale);
        case 'B': return from_double(qFromLittleEndian<double>(field));
        case 'D': return read_date(field);
        case 'T': return read_moment(field);
        case 'L': return read_flag(field);
        case 'M': {
            const QByteArray memo = read_memo(format, slot, record);
            return decode({memo.constData(), static_cast<std::size_t>(memo.size())}, format.page);
        }
        default: return read_memo(format, slot, record);
    }
}

bool fits(const Slot& slot, Decimal number) {
    switch (slot.letter) {
        case 'I': return number.abs() <= std::numeric_limits<qint32>::max();
        case 'Y':
        case 'B': return number.abs() < 900'000'000'000'000;
        default: {
            // Most numbers are far from filling their field, and need not be written out to be measured: below
            // 10^n - 1 one rounds to at most n whole digits, and n is what the field leaves after a sign and the
            // decimals.
            const int scale = std::min(slot.scale, Decimal::max_scale);
            const int whole_digits = slot.width - 1 - (scale > 0 ? scale + 1 : 0);
            if (scale >= 0 && whole_digits >= 1 && whole_digits <= 18) {
                qint64 bound = 1;
                for (int digit = 0; digit < whole_digits; ++digit) bound *= 10;
                if (number.abs() < Decimal(bound - 1)) return true;
            }
            return digits_of(slot, number).size() <= slot.width;
        }
    }
}

void write_field(const Format& format, int column, const Value& value, char* record) {
    const Slot& slot = format.slots[column];
    char* field = record + slot.offset;
    if (slot.null_bit >= 0) record[format.null_flags_offset + slot.null_bit / 8] &= ~(1 << slot.null_bit % 8);
    switch (slot.letter) {
        case 'C': return put_left(slot, encode(value.text(), format.page), field);
        case 'N':
        case 'F': return put_right(slot, digits_of(slot, value.number()), field);
        case 'I': return qToLittleEndian<qint32>(value.number().whole(), field);
        case 'Y': return qToLittleEndian<qint64>((value.number() * 10'000).whole(), field);
        case 'B': return qToLittleEndian<double>(value.number().to_text().toDouble(), field);
        case 'D': return write_date(slot, value.date(), field);
        case 'T': return write_moment(value.moment(), field);
        case 'L': return put_left(slot, value.flag() ? "T" : "F", field);
        default: return write_memo(format, slot, value, field);
    }
}

}  // namespace kriostor::dbf
