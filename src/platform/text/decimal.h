#pragma once

#include <QString>
#include <compare>
#include <concepts>
#include <optional>
#include <string_view>

namespace kriostor {

/// An exact number with twelve decimals. Halves round away from zero; overflow and division by zero throw Error.
/// There is no way in from `double`: write 1.2_d.
class Decimal {
public:
    static constexpr int max_scale = 12;

    constexpr Decimal() = default;
    template <std::integral Whole>
    constexpr Decimal(Whole whole) : units_(whole * one) {}

    /// `digits` with the point `scale` places from the right: (4550, 2) is 45.50.
    static Decimal scaled(qint64 digits, int scale);
    /// A whole text as a number: sign, digits, "." or ","; blanks around it and between groups of digits are allowed.
    static std::optional<Decimal> parse(QStringView text);
    /// The number that a text begins with after its blanks, or 0: "  12а" is 12. The point is "." only.
    static Decimal leading(std::string_view text);
    static Decimal leading(QStringView text);

    Decimal rounded(int scale = 0) const;
    /// Without the fraction, towards zero.
    Decimal truncated() const;
    Decimal abs() const { return units_ < 0 ? -*this : *this; }
    /// The whole part, towards zero.
    qint64 whole() const;
    /// The inverse of `scaled`, after rounding: 45.5 at scale 2 is 4550. Nothing if 64 bits cannot hold it.
    std::optional<qint64> digits(int scale) const;
    /// How many decimals it takes to write the number exactly.
    int scale() const;

    /// "45.5": as many decimals as it needs.
    QString to_text() const;
    /// "45.50": rounded to `scale` decimals.
    QString to_text(int scale) const;
    /// "1 234.50": the same, with a blank between groups of three digits.
    QString to_grouped_text(int scale) const;

    Decimal operator-() const { return from_units(-units_); }
    Decimal& operator+=(Decimal other) { return *this = *this + other; }
    Decimal& operator-=(Decimal other) { return *this = *this - other; }
    Decimal& operator*=(Decimal other) { return *this = *this * other; }
    Decimal& operator/=(Decimal other) { return *this = *this / other; }
    friend Decimal operator+(Decimal a, Decimal b) {
        if (__builtin_add_overflow(a.units_, b.units_, &a.units_)) {
            overflow();
        }
        return a;
    }
    friend Decimal operator-(Decimal a, Decimal b) { return a + -b; }
    friend Decimal operator*(Decimal a, Decimal b);
    friend Decimal operator/(Decimal a, Decimal b);
    friend constexpr auto operator<=>(const Decimal&, const Decimal&) = default;

private:
    using Units = __int128;
    static constexpr Units one = 1'000'000'000'000;

    static constexpr Decimal from_units(Units units) {
        Decimal number;
        number.units_ = units;
        return number;
    }

    [[noreturn]] static void overflow();

    Units units_ = 0;
};

Decimal operator""_d(const char* digits);

/// The price of a unit printed beside `quantity` and `amount`: with the fewest decimals, at least `least`, at which
/// the quantity times the price rounds to the amount in kopecks. A spread price seldom ends after three decimals.
Decimal price_that_holds(Decimal amount, Decimal quantity, int least = 3);

/// `percent` per cent of an amount, rounded to kopecks.
inline Decimal percent_of(Decimal amount, Decimal percent) {
    return (amount * percent / 100).rounded(2);
}

}  // namespace kriostor
