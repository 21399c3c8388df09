#pragma once

#include "platform/workbook/design.h"

namespace kriostor {

inline constexpr auto certificate_template_path = "TEM\\fPL_SVD.XLSX";

/// The blank certificate: its front and its pedigree, a page each.
std::vector<SheetDesign> certificate_template();

}  // namespace kriostor
