#pragma once

// The modal questions about trips. Each gives nothing when the user cancels.

#include "foundation/forms/desktop.h"
#include "platform/text/dates.h"

namespace kriostor {

/// A trip's code.
std::optional<QString> v_raice(Desktop& desktop);
/// A driver's code.
std::optional<int> v_vodiy(Desktop& desktop);

struct RunDays {
    QDate pddat;
    QDate pddat1;  ///< the last day; empty for a run of one day
};
std::optional<RunDays> vib_d(Desktop& desktop);

struct NewTrip {
    QString pcraice;
    QString pcraicename;
};
std::optional<NewTrip> new_raice(Desktop& desktop);

/// The days, counted ahead from today, on which the runs of the report with debtors start.
std::optional<DateRange> rc_5_window(Desktop& desktop);

}  // namespace kriostor
