/*
 * Compares texts position by position through a table of weights built at compile time. The first
 * unequal pair of weights decides.
 */
#include "platform/text/collation.h"

#include <array>

namespace kriostor {
namespace {

// The place in this string is the order of the letter, and the same place in `small_letters` must
// hold its small form, as both get one weight.
constexpr std::u16string_view capitals = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZАБВГҐДЕЁЄЖЗИІЇЙКЛМНОПРСТУЎФХЦЧШЩЪЫЬЭЮЯ";
constexpr std::u16string_view small_letters =
    u"0123456789abcdefghijklmnopqrstuvwxyzабвгґдеёєжзиіїйклмнопрстуўфхцчшщъыьэюя";
static_assert(capitals.size() == small_letters.size());

// A blank weighs nothing, a sign its code plus one, and digits and letters more than any sign.
constexpr auto weights = [] {
    // One more than the greatest weight a sign can have, 0xFFFF + 1.
    constexpr int first_digit = 0x10001;
    std::array<int, u'ґ' + 1> table{};
    for (size_t code = 0; code < table.size(); ++code) {
        table[code] = static_cast<int>(code) + 1;
    }
    table[u' '] = 0;
    for (size_t i = 0; i < capitals.size(); ++i) {
        table[capitals[i]] = table[small_letters[i]] = first_digit + static_cast<int>(i);
    }
    return table;
}();

int weight_at(QStringView text, qsizetype at) {
    // The shorter text reads as if padded with blanks, so "ab" equals "ab  " and comes before
    // "ab1".
    const char16_t code = at < text.size() ? text[at].unicode() : u' ';
    return code < weights.size() ? weights[code] : code + 1;
}

}  // namespace

std::weak_ordering collate(QStringView a, QStringView b) {
    const qsizetype length = std::max(a.size(), b.size());
    for (qsizetype at = 0; at < length; ++at) {
        if (const auto order = weight_at(a, at) <=> weight_at(b, at); order != 0) {
            return order;
        }
    }
    return std::weak_ordering::equivalent;
}

}  // namespace kriostor
