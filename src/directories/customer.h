#pragma once

// What a document takes from its customer: the contract, the power of attorney, and the heading of its paper.
// A document here is any row with `pkt` and `dat`.

#include "directories/place.h"
#include "platform/store/transaction.h"

namespace kriostor {

/// Refuses to delete the enterprise's bank `bankm` while invoices or the default bank name it: its code would be given
/// to the next bank, whose account those papers would then print.
void require_unused_bank(Tables& tables, const QString& bankm, const QString& default_bank);

/// The farm's contracts that are dated on or before the document, by date and then number.
std::vector<Row> contracts_in_force(Tables& tables, const Row& document);
/// Sets `dogt` and `dogd` from a row of DOG; no row blanks them.
void set_contract(Row& document, const Row& contract);
/// The latest contract in force, or none.
void take_latest_contract(Tables& tables, Row& document);

// The power of attorney that DORUCH remembers for the document's farm and year. Without a point or a date these do
// nothing.

void fill_attorney(Tables& tables, Row& document);
void remember_attorney(Tables& tables, const Row& document);
void forget_attorney(Tables& tables, const Row& document);
/// Whether all four of its fields are filled.
bool has_whole_attorney(const Row& document);

/// `pcaddr1`: "Тел.: 68-123, вул. Миру, 5, Ферма 1, Ніжинський р-н., Чернігівська обл. , Україна, 16624".
QString contact_line(const Place& place);
/// `pcaddr0`, which follows the farm's name: ", с. Вертіївка, Ферма 1, Ніжинський р-н., …".
QString settlement_line(const Place& place);

/// The one-row table that the parts of layouts/PAPERS.json print from: the document's own fields; the names and
/// requisites of its place; `pcaddr`, `pcaddr1` and `pcaddr0`; and the enterprise's bank account, which is the
/// document's `bankm` or else the default one.
WorkTable paper_head(Tables& tables, const QString& name, const Row& document);
/// The lines to print: filled up with blank rows to `least`, and repeated for each copy with its number in `enom`,
/// which is 0 when there is only one.
WorkTable paper_lines(const QString& name, WorkTable lines, int least, int copies);

}  // namespace kriostor
