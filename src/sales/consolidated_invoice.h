#pragma once

// The consolidated invoice: one paper for the semen and the vet goods of one customer and day. It only reads them.

#include "platform/report/report.h"
#include "sales/day_sales.h"

namespace kriostor {

/// By year. A typed number is never questioned.
extern const Numbering consolidated_numbering;

/// V_NAKL, made from its template if it is missing.
TableRef consolidated_invoices(Tables& tables);

/// The invoice of that very point or else of its scope; no row when there is none.
Row find_consolidated_invoice(Tables& tables, const CustomerDay& day);
/// Whether the very point has an order or a vet-goods invoice of the day.
bool was_sent_anything(Tables& tables, const CustomerDay& day);
/// Another invoice of this one's very point and date.
Row twin_of(Tables& tables, const Row& invoice);
/// An invoice without a contract date takes the farm's earliest contract in force.
void take_earliest_contract(Tables& tables, Row& invoice);

/// `rz`. False, with the invoice as it was, when its scope has no documents that day.
bool recompute_consolidated_invoice(Session& session, Row& invoice);
/// `vnaklx` is the options row. Only a preview turns to the long layout.
Report consolidated_invoice_report(Tables& tables, const Row& invoice, const Row& vnaklx, bool for_preview);

}  // namespace kriostor
