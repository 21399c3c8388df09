#pragma once

// The semen invoice: a header over the orders of one customer and day, which carries their discount.

#include "platform/report/report.h"
#include "sales/day_sales.h"

namespace kriostor {

/// By year; with the setting NAK, in one sequence with the vet-goods invoices.
extern const Numbering semen_numbering;

/// The discount, VAT and total of an invoice for this amount.
void total_semen_invoice(const Settings& settings, Row& invoice, Decimal razom);
/// `rz`: the same for the amount of its orders as they now stand.
void recompute_semen_invoice(Session& session, Row& invoice);
/// Saves the invoice and spreads its discount and VAT over its orders, so that together they give the invoice's own.
void save_semen_invoice(Transaction& change, const Settings& settings, Row& invoice);

Report semen_invoice_report(Session& session, const Row& invoice, int copies);
/// All its orders, with the copies of each together.
Report invoiced_orders_report(Tables& tables, const Row& invoice, int copies);

}  // namespace kriostor
