#pragma once

#include "foundation/session.h"
#include "platform/text/dates.h"

namespace kriostor {

/// `opt` of DEF1C: how the exported invoices are numbered.
enum Numbering1c { unnumbered = 1, letter_and_number, position };

struct Export1c {
    int invoices = 0;
    WorkTable exp_err;  ///< the farms and goods that lack a code in 1С, and were left out for that
};

/// Replaces the lines NAKL_V and the headers NAKLV in the export folder with the period's sales to the farms that are
/// marked for 1С; `def1c` is the row of options. Throws Error, and changes neither file, when they cannot be written
/// or when the folder is one that holds the program's own tables.
Export1c export_to_1c(Session& session, DateRange period, const Row& def1c);

}  // namespace kriostor
