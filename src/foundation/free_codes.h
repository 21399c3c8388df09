#pragma once

// Codes for new rows. A free code is the smallest number that no row holds, deleted rows included, so a code is not
// given twice while its row exists. Search inside the Transaction that saves the row: then no other PC can take the
// same code. All of them throw Error when every number of the width is taken.

#include "platform/store/transaction.h"

namespace kriostor {

/// A right-aligned code, "   4", that the column does not hold in exactly that spelling.
QString ins_ch(const Table& table, const Column& column);
/// The same by numeric value: "04" and "4 " hold 4 as well.
QString ins_chn(const Table& table, const Column& column);
/// As ins_chn, but deleted rows have given their codes up.
QString ins_chn_live(const Table& table, const Column& column);
/// As ins_chn, with zeros in front: "0004".
QString ins_ch_p00(const Table& table, const Column& column);
/// The smallest free number above `minimum`.
int ins_n(const Table& table, const Column& column, int minimum = 0);

/// The highest number that a live row holds in the column, or 0.
int highest_number(const Table& table, FieldName column);

// The counters of NREC. A counted table has a numeric key of its own name.

/// The row of the table's counter; a missing one is added and starts at the table's highest key.
Row counter_of(Transaction& change, const TableDef& counted);
/// Hands out the table's next number. No two sessions get the same.
int nrec(Tables& tables, const TableDef& counted);
/// Takes an unused number back, which succeeds only while it is the last one handed out.
bool nrecb(Tables& tables, const TableDef& counted, int number);

}  // namespace kriostor
