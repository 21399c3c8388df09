#pragma once

// The questions that only the sales and usage reports ask. Each gives nothing when the user cancels.

#include "foundation/forms/browse_form.h"
#include "reports/request.h"

namespace kriostor {

/// Straws, granules or all packagings.
std::optional<PackagingChoice> vib_fas(Desktop& desktop);
/// One calendar year.
std::optional<Period> vib_daty(Desktop& desktop);

/// Shows the table for the user to amend, then offers to write it as it stands to an Excel 5 file.
void review_and_export(Desktop& desktop, const QString& caption, WorkTable table, const BrowseForm::Heads& heads);

}  // namespace kriostor
