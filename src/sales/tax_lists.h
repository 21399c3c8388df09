#pragma once

// The sales that still lack a tax invoice, and the register of those issued.

#include "foundation/periods.h"
#include "sales/tax_invoice.h"

namespace kriostor {

/// P_ZERO of the year in use, made if it is missing. A closed year has its own, so that a PC which works in it leaves
/// the others' list alone.
TableRef missing_tax_invoices(Tables& tables);
/// Makes it hold one row per farm, day and source of sales that has no tax invoice of any kind. Rows that still hold
/// are not touched and the file is never replaced, so any number of PCs can have the list open.
void renew_missing_tax_invoices(Tables& tables);

struct TaxRegister {
    Report by_day;      ///< R_VETA over PODNA
    Report by_invoice;  ///< R_VET over PODN
};
/// The month's tax invoices. Of a combined one, semen or vet goods take only their own part.
TaxRegister tax_register(Session& session, const Period& month, TaxKind pvs);

}  // namespace kriostor
