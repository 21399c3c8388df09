#pragma once

// The vet-goods invoice: its number, prices, totals and paper.

#include "foundation/session.h"
#include "platform/report/report.h"
#include "vet/vet_stock.h"

namespace kriostor {

/// The number that the joint numbering or the options of VETX give the invoice; "" when they give none.
QString next_vet_number(Session& session, const Row& invoice);
/// A number that another vet invoice of the year has becomes the next one that none has.
void check_vet_number(Tables& tables, Row& invoice);

/// Gives every live line the price for the invoice's point and date.
void price_vet_lines(Tables& tables, const Row& invoice, WorkTable& lines);
void total_vet_invoice(const Settings& settings, Row& invoice, const WorkTable& lines);

/// What the invoice's lines of the good `mat` come to with their share of its own transport and VAT. `lines` is NAKLD.
Decimal charged_amount_of(const Table& lines, const Row& invoice, const QString& mat);

/// `number_is_drawn`: it came from next_vet_number(), and is drawn again if another PC has used it since.
void save_vet_invoice(Transaction& change, Session& session, Row& invoice, const WorkTable& lines,
                      bool number_is_drawn);

/// `rz`: the paper of a stored invoice.
Report vet_invoice_report(Session& session, const Row& invoice, int copies);

}  // namespace kriostor
