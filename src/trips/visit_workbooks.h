#pragma once

// Workbooks with a row for every farm and a column for every calendar month, which list who went there and when.

#include "foundation/session.h"
#include "platform/text/dates.h"

namespace kriostor {

struct VisitWorkbook {
    const char* kind;   ///< in the file's name
    const char* title;  ///< null leaves the template's own
    /// How a run and a visit are written, "%1" being its text; null leaves them out.
    const char* run_entry;
    const char* visit_entry;
};
inline constexpr VisitWorkbook vidr_mn{"менеджери", nullptr, nullptr, "(%1)"};
inline constexpr VisitWorkbook vidr_rc{"рейси", "Рейси азоток по господарствах", "(%1)", nullptr};
inline constexpr VisitWorkbook vidr_all{"менеджери+рейси", "Відвідування спеціалістами господарств та рейси", "<%1>",
                                        " (%1)"};

/// Writes the workbook into the export folder and opens it. Throws Error, and then an earlier one stays as it was.
void write_visit_workbook(Session& session, const VisitWorkbook& variant, DateRange period);

}  // namespace kriostor
