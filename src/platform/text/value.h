#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstring>
#include <variant>

#include "platform/text/decimal.h"

namespace kriostor {

/// What a field, a query parameter or a report variable holds. A default Value is null.
class Value {
public:
    enum class Kind { null, text, number, date, moment, flag, bytes };

    Value() = default;
    Value(QString text) : held_(std::move(text)) {}
    Value(const char* text) : held_(QString::fromUtf8(text)) {}
    Value(Decimal number) : held_(Number(number)) {}
    template <std::integral Whole>
    Value(Whole whole) {
        if constexpr (std::same_as<Whole, bool>) {
            held_ = whole;
        } else {
            held_ = Number(Decimal(whole));
        }
    }
    Value(QDate day) : held_(day) {}
    Value(QDateTime moment) : held_(std::move(moment)) {}
    Value(QByteArray bytes) : held_(std::move(bytes)) {}

    Kind kind() const { return static_cast<Kind>(held_.index()); }
    bool is_null() const { return kind() == Kind::null; }
    /// Null, blanks only, zero, the empty date, false or no bytes.
    bool is_empty() const;

    // Null reads as the empty value of any kind; a flag and a number read as each other (true is 1), as do a date
    // and a moment. Any other mismatch throws Error.
    QString text() const;
    Decimal number() const;
    int whole() const;
    QDate date() const;
    QDateTime moment() const;
    bool flag() const;
    QByteArray bytes() const;

    /// Any kind, as the user reads it: "21/12/2026", "45.5", "так".
    QString to_text() const;

    /// Exact, but for the trailing blanks of a text.
    friend bool operator==(const Value& a, const Value& b);
    /// Texts in the collation's order, with letter case breaking a tie, so that it agrees with ==.
    friend std::strong_ordering operator<=>(const Value& a, const Value& b);

private:
    /// A number in words of eight bytes: aligned as its own 16-byte integer, it would make every Value 48 bytes in
    /// place of 32, and a row of a wide work table holds dozens of them.
    class Number {
    public:
        Number(Decimal number) { std::memcpy(bytes_, &number, sizeof number); }
        Decimal get() const {
            Decimal number;
            std::memcpy(&number, bytes_, sizeof number);
            return number;
        }
        friend bool operator==(const Number& a, const Number& b) { return a.get() == b.get(); }
        friend bool operator<(const Number& a, const Number& b) { return a.get() < b.get(); }

    private:
        alignas(8) unsigned char bytes_[sizeof(Decimal)];
    };
    static_assert(std::is_trivially_copyable_v<Decimal>);

    std::variant<std::monostate, QString, Number, QDate, QDateTime, bool, QByteArray> held_;
};

}  // namespace kriostor
