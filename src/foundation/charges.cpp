/*
 * Splits sums over lines by way of running totals, so that rounding differences do not pile up; a
 * document's transport, discount and VAT are each split on their own.
 */
#include "foundation/charges.h"

#include <numeric>

namespace kriostor {

std::vector<Decimal> spread(Decimal whole, std::span<const Decimal> weights) {
    std::vector<Decimal> parts(weights.size());
    if (parts.empty()) return parts;
    const Decimal all = std::accumulate(weights.begin(), weights.end(), Decimal());
    // This also holds for weights that cancel out, such as 5 and -5.
    if (all == 0) {
        parts.front() = whole;
        return parts;
    }
    Decimal running, given;
    for (size_t line = 0; line < weights.size(); ++line) {
        running += weights[line];
        // For 100.00 over weights 1, 1 and 1 the running totals are 33.33, 66.67 and 100.00, so
        // the parts are 33.33, 33.34 and 33.33.
        const Decimal so_far = line + 1 == weights.size() ? whole : (whole * running / all).rounded(2);
        parts[line] = so_far - given;
        given = so_far;
    }
    return parts;
}

std::vector<Charges> spread(const Charges& document, std::span<const Decimal> amounts) {
    // The goods are not split: each line keeps its own amount, and document.razom is not read.
    const std::vector<Decimal> trans = spread(document.trans, amounts), znyzh = spread(document.znyzh, amounts),
                               pdv = spread(document.pdv, amounts);
    std::vector<Charges> lines;
    lines.reserve(amounts.size());
    for (size_t line = 0; line < amounts.size(); ++line)
        lines.push_back({amounts[line], trans[line], znyzh[line], pdv[line]});
    return lines;
}

}  // namespace kriostor
