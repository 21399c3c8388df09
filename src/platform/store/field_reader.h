#pragma once

#include <QtEndian>
#include <type_traits>

#include "platform/store/dbf/fields.h"
#include "platform/store/table.h"

namespace kriostor {

/// One field of one table's rows, found once. A pass that reads a field from every row of a long table then neither
/// looks its name up nor asks how it is stored at each row; a row of another table, or one with fields set since it
/// was read, is read as Row reads it. Codes are read from text fields.
///
///     const FieldReader<QDate> dat(orders, ORD.dat);
///     for (const Row& order : orders) if (dat(order) < from) ...
template <class T>
class FieldReader {
public:
    using Source = std::conditional_t<std::is_same_v<T, Code>, Field<QString>, Field<T>>;

    FieldReader(const Table& table, const Source& field);

    T operator()(const Row& row) const {
        if (row.record_ && row.values_.empty() && row.block_->format.get() == format_) {
            const char* const bytes = row.record_ + slot_.offset;
            if constexpr (std::is_same_v<T, Code>) {
                if (stored_as_read_) {
                    Code code;
                    code.bits_ = Code::without_filler(qFromBigEndian<quint64>(bytes) & letters_, slot_.width);
                    return code;
                }
            } else if constexpr (std::is_same_v<T, int>) {
                if (stored_as_read_) {
                    if (const auto whole = dbf::plain_digits({bytes, static_cast<std::size_t>(slot_.width)})) {
                        return *whole;
                    }
                }
            } else if constexpr (std::is_same_v<T, Decimal>) {
                if (stored_as_read_) return number_at(bytes);
            } else if constexpr (std::is_same_v<T, QDate>) {
                if (stored_as_read_) return dbf::read_date(bytes);
            }
        }
        return usual(row);
    }

private:
    T usual(const Row& row) const;

    /// A number as it is written into the field: blanks, a minus, digits and the point where the scale puts it. The
    /// general reading takes whatever else another program may have written.
    Decimal number_at(const char* bytes) const {
        const std::string_view field(bytes, static_cast<std::size_t>(slot_.width));
        std::size_t at = dbf::after_blanks(field);
        const bool negative = at < field.size() && field[at] == '-';
        at += negative;
        if (field.size() - at > 18) return dbf::read_digits(field);
        const std::size_t point = field.size() - static_cast<std::size_t>(slot_.scale) - 1;
        qint64 digits = 0;
        bool has_point = false;
        for (; at < field.size(); ++at) {
            if (const unsigned digit = static_cast<unsigned char>(field[at]) - unsigned{'0'}; digit <= 9) {
                digits = digits * 10 + digit;
            } else if (at == point && field[at] == '.') {
                has_point = true;
            } else {
                return dbf::read_digits(field);
            }
        }
        return Decimal::scaled(negative ? -digits : digits, has_point ? slot_.scale : 0);
    }

    const dbf::Format* format_ = nullptr;
    dbf::Slot slot_;
    /// Whether the field is stored the way that operator() reads straight from the record.
    bool stored_as_read_ = false;
    /// The letters of a code within the eight bytes that begin its field.
    quint64 letters_ = 0;
    Source field_;
};

extern template class FieldReader<Code>;
extern template class FieldReader<int>;
extern template class FieldReader<Decimal>;
extern template class FieldReader<QDate>;

}  // namespace kriostor
