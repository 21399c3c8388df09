#pragma once

#include <span>
#include <vector>

#include "platform/text/decimal.h"

namespace kriostor {

/// What a customer pays for an amount of goods: transport, discount and VAT, in this order, each in whole kopecks.
struct Charges {
    Decimal razom;  ///< the goods
    Decimal trans;  ///< transport surcharge
    Decimal znyzh;  ///< discount
    Decimal pdv;    ///< VAT

    Decimal sum() const { return razom + trans - znyzh + pdv; }
};

/// `transport` is an amount, which need not be rounded; `znpr` and `ppr_pdv` are per cent.
inline Charges charges_on(Decimal razom, Decimal transport, Decimal znpr, Decimal ppr_pdv) {
    const Decimal trans = transport.rounded(2);
    const Decimal znyzh = percent_of(razom + trans, znpr);
    return {razom, trans, znyzh, percent_of(razom + trans - znyzh, ppr_pdv)};
}

/// Parts `whole` kopecks in proportion to `weights`, so that the parts add up to it exactly: each part is the rounded
/// share of the weights up to it, less that of those before it. Without any weight, the first part takes it all.
std::vector<Decimal> spread(Decimal whole, std::span<const Decimal> weights);

/// A document's charges over its lines, in proportion to their amounts: each line's are rounded to kopecks, and the
/// lines' charges add up to the document's, so that any grouping of lines agrees with the documents it covers.
std::vector<Charges> spread(const Charges& document, std::span<const Decimal> amounts);

}  // namespace kriostor
