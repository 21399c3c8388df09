#pragma once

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

}  // namespace kriostor
