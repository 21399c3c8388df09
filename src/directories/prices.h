#pragma once

// The price of a product for a delivery point on a date: that of the latest row on or before the date, and of two on
// one date the higher. The rows are those of the farm's price policy, or of policy 1 when the product has none there.
// A policy whose rows all lie in the future gives 0, as does a blank product. Without a date, the price is today's.

#include "platform/store/tables.h"

namespace kriostor {

inline constexpr int standard_policy = 1;

Decimal cina_bull(Tables& tables, const QString& pkt, const QString& bull, QDate day);
Decimal cina_vet(Tables& tables, const QString& pkt, const QString& mat, QDate day);

/// A card's list of its product's prices.
struct PriceListFields {
    WholeField hold{"hold", 4};          ///< price policy
    TextField holdname{"holdname", 70};  ///< its name
    DateField dat{"dat"};                ///< first day of the price
    NumberField cena{"cena", 9, 3};      ///< price
    FlagField earlier{"earlier"};        ///< the policy has a later price
    WholeField place{"place", 6};        ///< of the price among the rows that were listed, from 0
};
inline constexpr Declared<PriceListFields> CINA{"CINA", Home::nowhere};

/// Those of `prices` whose policy exists: the latest first, or else each policy's latest and then the earlier ones.
WorkTable price_list(Tables& tables, const std::vector<Row>& prices, bool by_date);

/// Throws Error with the refusal while a guarded table, a farm or a price uses the policy.
void require_unused_policy(Tables& tables, int hold);

}  // namespace kriostor
