#pragma once

// The directory of vet goods.

#include "platform/store/transaction.h"
#include "schema/vet_tables.h"

namespace kriostor {

/// The sort code of a good that has been given none.
inline constexpr int default_sort_code = 99;

/// The good of a code as it is typed: "017" is "  17". No row when there is none.
Row good_of(Tables& tables, const QString& typed);
/// By sort code and name: those whose name contains a fragment that begins with a letter, else those whose code does.
std::vector<Row> goods_matching(Tables& tables, const QString& fragment);
void fill_sort_codes(Tables& tables);
/// Gives `cen` its three decimals. While MAT is open anywhere that waits for another time: no document prices by it.
void widen_card_price(Tables& tables);

/// Fills whichever of the code, the sort code and the unit is empty.
void complete_good(Tables& tables, Row& good);
/// Whether a line of a vet document, an invoice for payment or a technician's document names the good. Such a good
/// must stay, or the next one to get its code would inherit those lines.
bool is_good_in_use(Tables& tables, const QString& mat);
/// Throws Error with the refusal when it is in use.
void require_unused_good(Tables& tables, const Row& good);
/// Deletes an unused good with its prices.
void delete_good(Transaction& change, const Row& good);

}  // namespace kriostor
