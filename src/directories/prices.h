#pragma once

// The price of a product for a delivery point on a date: that of the latest row on or before the date, and of two on
// one date the higher. The rows are those of the farm's price policy, or of policy 1 when the product has none there.
// A policy whose rows all lie in the future gives 0, as does a blank product.

#include "platform/store/tables.h"

namespace kriostor {

inline constexpr int standard_policy = 1;

Decimal cina_bull(Tables& tables, const QString& pkt, const QString& bull, QDate day);
Decimal cina_vet(Tables& tables, const QString& pkt, const QString& mat, QDate day);

}  // namespace kriostor
