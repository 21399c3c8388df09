#pragma once

#include "foundation/session.h"

namespace kriostor {

/// Ends an export to Excel: says for three seconds how long it took since `time_to1`, and opens the saved workbook.
/// An empty moment skips the first and an empty path the second.
void time_xls(Session& session, const QDateTime& time_to1, const QString& path);

}  // namespace kriostor
