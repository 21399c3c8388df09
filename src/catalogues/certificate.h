#pragma once

// The pedigree certificate of a bull's semen, a heifer or a cow, as a workbook.

#include "catalogues/herd_book.h"
#include "foundation/session.h"

namespace kriostor {

struct CertificateRequest {
    AnimalKind kind;
    QString name;
    Decimal number;
    QString gsp;  ///< free text for the foot of the front sheet
};

/// `kt_x`, and for a cow `kt_xk`. Writes the workbook over any earlier one and returns its path. Throws Error, and
/// writes nothing, when ОРСЕК does not have the animal.
QString kt_x(Session& session, const CertificateRequest& request);

/// Marks as code page 866 every table that certificates read.
void mark_certificate_tables(const Orsek& orsek);

}  // namespace kriostor
