#pragma once

// A department's timesheet for the working month. Its tables come from the payroll program, not from this one.

#include "foundation/session.h"

namespace kriostor {

struct TimesheetSource {
    QString pcpath;        ///< the folder whose subfolder RID holds the table, with its closing "\"
    QString pctbl;         ///< the table; its last three characters are the department's number
    int pntabn = 0;        ///< personnel number, in DOV_TN, of whoever signs; 0 for the head of the enterprise
    bool is_heat = false;  ///< each name is followed by the position
};

/// Writes the workbook into the folder of the setting PATH1C, opens it and returns its path. Throws Error.
QString tbl_xls(Session& session, const TimesheetSource& source);

}  // namespace kriostor
