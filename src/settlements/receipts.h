#pragma once

// Receipts, and their allocation to invoices for payment. The three receipt tables share NADP_RF and one key space.

#include "foundation/session.h"
#include "schema/settlements_tables.h"

namespace kriostor {

/// Which of a farm's three debts a receipt repays, or an opening balance states.
enum class Debt { ordinary, doubtful, hopeless };
const TableDef& receipts_of(Debt debt);
const TableDef& openings_of(Debt debt);

/// An edit copy of the receipt's rows of NADP_RF. A receipt without a key has none and can take none.
Buffer allocations_of(Tables& tables, const Row& receipt);
/// Gives a receipt that has no key one that no other has, and the empty allocations that go with it.
void give_key(Session& session, Row& receipt, Buffer& allocations);

/// A receipt moved to another farm would go on paying the invoices of the farm it came from.
void require_own_invoices(Tables& tables, const Row& receipt, const Buffer& allocations);
/// An invoice that loses an allocation also loses its link to a receipt.
void save_receipt(Transaction& change, Session& session, Row& receipt, Buffer& allocations);
/// Its allocations go too, unless another receipt bears the same key, as old ones of one day and point do.
void delete_receipt(Transaction& change, const Row& receipt);

/// An invoice on offer to a receipt.
struct ArfFields {
    DateField dat{"dat"};
    WholeField nomrf{"nomrf", 7};
    NumberField suma{"suma", 15, 2};
    TextField rf{"rf", 19};
    NumberField elsewhere{"elsewhere", 15, 2};  ///< allocated from other receipts
    NumberField available{"available", 15, 2};
    NumberField chosen{"chosen", 15, 2};  ///< from this one
};
inline constexpr Declared<ArfFields> ARF{"ARF", Home::nowhere};

/// The invoices of the receipt's farm up to its date, newest first.
WorkTable invoices_on_offer(Session& session, const Row& receipt, const Buffer& allocations);
/// Lowers the amount chosen in `invoice`, a row of `offer`, to what the invoice and the receipt have left.
void limit_choice(const WorkTable& offer, Row& invoice, Decimal received);
/// Makes the allocations those chosen: an amount of zero removes one.
void allocate(Session& session, const WorkTable& offer, const Row& receipt, Buffer& allocations);

}  // namespace kriostor
