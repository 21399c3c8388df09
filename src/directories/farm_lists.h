#pragma once

// Printed lists of farms and their managers.

#include "directories/tree_filter.h"
#include "platform/report/report.h"

namespace kriostor {

/// The managers whose birthday falls between today and the same day next month.
Report kerivn(Tables& tables, QDate today);
/// All managers whose month of birth is known.
Report kerivna(Tables& tables, QDate today);
/// The farms that have a document or an opening balance.
Report gosp_o(Tables& tables, const TreeFilter& filter = {});

/// The day of the week.
QString cdowu(QDate day);

}  // namespace kriostor
