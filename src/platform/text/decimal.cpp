/*
 * Does decimal arithmetic on a 128-bit count of units of 10^-12, so 1.5 is 1'500'000'000'000
 * units. Rounding and printing go through `step_of` and `divide_rounding`, which turn units into
 * decimals of a given scale. Reading, multiplying and dividing check sizes against `max_units` and
 * throw through `overflow`. Where a value fits 64 bits, several methods take a shorter path with
 * the same result.
 */
#include "platform/text/decimal.h"

#include <array>

#include "platform/text/error.h"

namespace kriostor {
namespace {

using Wide = __int128;

constexpr auto powers_of_ten = [] {
    std::array<qint64, Decimal::max_scale + 1> powers{1};
    for (size_t i = 1; i < powers.size(); ++i) {
        powers[i] = powers[i - 1] * 10;
    }
    return powers;
}();

/// How many units the last decimal of this scale is worth.
qint64 step_of(int scale) {
    // At scale 2 this is 10^10 units, a hundredth. Scales outside 0 to 12 are taken as the nearer
    // end.
    return powers_of_ten[Decimal::max_scale - std::clamp(scale, 0, Decimal::max_scale)];
}

bool fits_64(Wide number) {
    return number == static_cast<qint64>(number);
}

/// Halves round away from zero. Dividing 128 bits is several times slower, and few amounts need it.
Wide divide_rounding(Wide number, qint64 divisor) {
    // Half the divisor is added away from zero, and the division then cuts towards zero: 2.5
    // becomes 3.0 and ends as 3, -2.5 ends as -3. The divisors are powers of ten, so the half is
    // exact, or 0 for a divisor of 1.
    const Wide pushed = number + (number < 0 ? -(divisor / 2) : divisor / 2);
    return fits_64(pushed) ? static_cast<qint64>(pushed) / divisor : pushed / divisor;
}

bool is_digit(char character) {
    return character >= '0' && character <= '9';
}

/// Leaves room above for sums of such numbers, and for the digits of a long division.
constexpr int max_whole_digits = 24;
// 10^36 units, the value 10^24, is just above any number of 24 whole digits. 128 bits hold about
// 170 times as much.
constexpr Wide max_units = Wide(1'000'000'000'000'000'000) * 1'000'000'000'000'000'000;

}  // namespace

void Decimal::overflow() {
    throw Error("Число завелике для обчислення.");
}

Decimal Decimal::scaled(qint64 digits, int scale) {
    return from_units(Units(digits) * step_of(scale));
}

// Checks the whole text while copying it to a plain form, then lets `leading` compute the value.
std::optional<Decimal> Decimal::parse(QStringView text) {
    text = text.trimmed();
    std::string plain;
    int whole_digits = 0;
    bool has_digits = false;
    bool has_point = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char character = text[i].toLatin1();
        if (is_digit(character)) {
            plain += character;
            has_digits = true;
            whole_digits += !has_point;
        } else if ((character == '.' || character == ',') && !has_point) {
            // A comma is turned into a point, the one mark that `leading` knows.
            plain += '.';
            has_point = true;
        } else if ((character == '-' || character == '+') && i == 0) {
            // A sign counts only as the first character after trimming.
            plain += character;
        } else if (!text[i].isSpace() || !has_digits || has_point) {
            return std::nullopt;
        }
    }
    // With at most 24 whole digits, `leading` cannot overflow, so a text that is too long gives
    // nothing instead of an exception.
    if (!has_digits || whole_digits > max_whole_digits) {
        return std::nullopt;
    }
    return leading(std::string_view(plain));
}

Decimal Decimal::leading(std::string_view text) {
    auto at = text.begin();
    const auto end = text.end();
    while (at != end && *at == ' ') {
        ++at;
    }
    const bool negative = at != end && *at == '-';
    if (at != end && (negative || *at == '+')) {
        ++at;
    }
    Units units = 0;
    for (; at != end && is_digit(*at); ++at) {
        units = units * 10 + (*at - '0');
        // Tested at every digit, while `units` still counts wholes, so neither the next step nor
        // the multiplication by `one` can leave 128 bits.
        if (units >= max_units / one) {
            overflow();
        }
    }
    units *= one;
    if (at != end && *at == '.') {
        qint64 fraction = 0;
        int scale = 0;
        for (++at; at != end && is_digit(*at) && scale < max_scale; ++at, ++scale) {
            fraction = fraction * 10 + (*at - '0');
        }
        // The thirteenth decimal alone decides the rounding. The sign is applied later, so
        // negative numbers also round away from zero.
        const bool rounds_up = at != end && is_digit(*at) && *at >= '5';
        units += fraction * step_of(scale) + rounds_up;
    }
    return from_units(negative ? -units : units);
}

Decimal Decimal::leading(QStringView text) {
    const QByteArray bytes = text.toLatin1();
    return leading(std::string_view(bytes.constData(), bytes.size()));
}

Decimal Decimal::rounded(int scale) const {
    const qint64 step = step_of(scale);
    // 45.678 at scale 2 becomes 4568 hundredths, then 45.68 in units again.
    return from_units(divide_rounding(units_, step) * step);
}

Decimal Decimal::truncated() const {
    return from_units(units_ / one * one);
}

qint64 Decimal::whole() const {
    // As units, values up to about 9.2 million fit 64 bits. Larger ones need the wide division,
    // and their whole part may still be too big for the result.
    if (fits_64(units_)) {
        return static_cast<qint64>(units_) / static_cast<qint64>(one);
    }
    if (!fits_64(units_ / one)) {
        overflow();
    }
    return static_cast<qint64>(units_ / one);
}

std::optional<qint64> Decimal::digits(int scale) const {
    const Units digits = divide_rounding(units_, step_of(scale));
    return fits_64(digits) ? std::optional(static_cast<qint64>(digits)) : std::nullopt;
}

int Decimal::scale() const {
    auto fraction =
        fits_64(units_) ? static_cast<qint64>(units_) % static_cast<qint64>(one) : static_cast<qint64>(units_ % one);
    // Must come before the loop, which would never end on 0.
    if (fraction == 0) {
        return 0;
    }
    // Each trailing zero takes one decimal off: 45.5 has the fraction 500'000'000'000 with eleven
    // zeros, so the scale is 1.
    int scale = max_scale;
    for (; fraction % 10 == 0; fraction /= 10) {
        --scale;
    }
    return scale;
}

QString Decimal::to_text() const {
    return to_text(scale());
}

QString Decimal::to_text(int scale) const {
    scale = std::clamp(scale, 0, max_scale);
    const Units digits = divide_rounding(units_, step_of(scale));
    std::array<char, 48> buffer;
    auto first = buffer.end();
    Units rest = digits < 0 ? -digits : digits;
    // Digits are written from the last to the first. Going on until `written` passes `scale` gives
    // small numbers their zeros: 0.05 at scale 2 has the single digit 5 and comes out as "0.05".
    for (int written = 0; rest != 0 || written <= scale; ++written) {
        if (written == scale && scale > 0) {
            *--first = '.';
        }
        const Units tens = fits_64(rest) ? static_cast<qint64>(rest) / 10 : rest / 10;
        *--first = static_cast<char>('0' + (rest - tens * 10));
        rest = tens;
    }
    // The sign is that of the rounded number, so -0.001 at scale 2 is "0.00" without a minus.
    if (digits < 0) {
        *--first = '-';
    }
    return QString::fromLatin1(first, buffer.end() - first);
}

QString Decimal::to_grouped_text(int scale) const {
    QString text = to_text(scale);
    const qsizetype first_digit = text.startsWith('-') ? 1 : 0;
    const qsizetype point = scale > 0 ? text.indexOf('.') : text.size();
    // Going from right to left keeps the places still to be visited valid: "1234567.50" gets
    // blanks at 4 and then at 1. The strict comparison keeps a blank from coming before the first
    // digit, as in "-123".
    for (qsizetype at = point - 3; at > first_digit; at -= 3) {
        text.insert(at, ' ');
    }
    return text;
}

Decimal operator*(Decimal a, Decimal b) {
    constexpr auto one = static_cast<qint64>(Decimal::one);
    // With a = whole + fraction, neither partial product needs more bits than the result. All three share a sign,
    // so rounding the one that has digits to lose rounds the sum.
    const Wide a_whole = a.units_ / one;
    const Wide a_fraction = a.units_ - a_whole * one;
    Wide units = 0;
    // The builtin catches what 128 bits cannot hold, and the other tests what is past the limit.
    if (__builtin_mul_overflow(a_whole, b.units_, &units) || units > max_units || units < -max_units) {
        Decimal::overflow();
    }
    if (a_fraction != 0) {
        const Wide b_whole = b.units_ / one;
        // 1.5 * 2.5: the whole 1 gave 2.5, the fraction 0.5 times 2 adds 1, and 0.5 * 0.5 adds
        // 0.25, which makes 3.75.
        units += a_fraction * b_whole + divide_rounding(a_fraction * (b.units_ - b_whole * one), one);
    }
    return Decimal::from_units(units);
}

Decimal operator/(Decimal a, Decimal b) {
    if (b.units_ == 0) {
        throw Error("Ділення на нуль.");
    }
    // Works on absolute values, so that rounding up at the end is rounding away from zero; the
    // sign is put back last.
    const Wide divisor = b.abs().units_;
    Wide quotient = a.abs().units_ / divisor;
    Wide rest = a.abs().units_ - quotient * divisor;
    // Keeps `quotient` within `max_units` once it is multiplied by 10^12 below.
    if (quotient > max_units / Decimal::one || divisor > max_units) {
        Decimal::overflow();
    }
    // Long division: all twelve decimals in one step, unless the remainder would outgrow 128 bits.
    const int decimals_a_step = divisor < max_units / Decimal::one ? Decimal::max_scale : 1;
    for (int done = 0; done < Decimal::max_scale; done += decimals_a_step) {
        rest *= powers_of_ten[decimals_a_step];
        const Wide next = rest / divisor;
        quotient = quotient * powers_of_ten[decimals_a_step] + next;
        rest -= next * divisor;
    }
    // Rounds by the last remainder: 2 / 3 gives 0.666666666666 with two thirds left over, so it
    // ends in 7.
    quotient += rest * 2 >= divisor;
    return Decimal::from_units((a.units_ < 0) != (b.units_ < 0) ? -quotient : quotient);
}

// A raw literal operator gets the digits as spelled, so no double comes between. The separators go
// because `leading` would stop at them.
Decimal operator""_d(const char* digits) {
    std::string plain(digits);
    std::erase(plain, '\'');
    return Decimal::leading(std::string_view(plain));
}

Decimal price_that_holds(Decimal amount, Decimal quantity, int least) {
    if (quantity == 0) return 0;
    const Decimal exact = amount / quantity;
    // Tries ever more decimals: for 100 over 700, 0.143 gives 100.10 and 0.1429 gives 100.03, but
    // 0.14286 gives 100.002, which rounds to 100.00. If none below twelve decimals fits, the
    // quotient itself is returned.
    for (int scale = least; scale < Decimal::max_scale; ++scale) {
        const Decimal price = exact.rounded(scale);
        if ((price * quantity).rounded(2) == amount.rounded(2)) return price;
    }
    return exact;
}

}  // namespace kriostor
