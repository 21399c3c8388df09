#pragma once

// The tax invoice: the VAT document for one farm, day and kind. It always restates the farm's documents of that day.

#include "foundation/command_ids.h"
#include "platform/report/report.h"
#include "sales/day_sales.h"

namespace kriostor {

/// `sp_vet`.
enum class TaxKind { semen = 1, vet = 2, combined = 3 };

/// Any value that is neither semen nor vet goods is combined.
TaxKind kind_of(const Row& invoice);
QString kind_name(TaxKind kind);
/// The kind that a hand-over asks for.
TaxKind kind_for(Session& session, const HandOver& hand_over);

/// By month and kind. The first gap in the sequence is filled from its top: 1, 2, 5 give 4.
extern const Numbering tax_numbering;

/// P_NAKL, with the columns added that an old table lacks.
TableRef tax_invoices(Tables& tables);
/// No row when the farm has none of that day and kind.
Row find_tax_invoice(Tables& tables, const CustomerDay& day, TaxKind kind);
/// For the transaction that saves a new invoice. Throws Error when another PC has issued the same one meanwhile, which
/// would tax the day twice.
void require_unissued(Tables& tables, const Row& invoice);

/// Renews the amounts and the customer's requisites by the invoice's own kind, whatever the settings now are. For
/// semen it also brings the farm's semen invoices up to date, through `change`; the tax invoice itself is not saved.
/// False, with nothing changed, when the farm has no such documents that day.
bool recompute_tax_invoice(Transaction& change, const Settings& settings, Row& invoice);

/// What the user chooses for one printing, besides the options of PNAKLX.
struct TaxPrinting {
    bool narrow = false;
    bool specification = false;
    bool without_point = false;  ///< in the customer's address
};
/// The form that was in force on the invoice's date.
QString tax_layout(QDate dat, bool narrow, bool specification);
/// The paper of a recomputed invoice.
Report tax_invoice_report(Session& session, const Row& invoice, const Row& pnaklx, const TaxPrinting& printing);

}  // namespace kriostor
