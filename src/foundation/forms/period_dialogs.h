#pragma once

// The questions that a report asks first. Each gives nothing when the user cancels; every range excludes its end.

#include "foundation/forms/desktop.h"
#include "foundation/periods.h"

namespace kriostor {

/// One month.
std::optional<Period> vib_datm(Desktop& desktop);
/// A range of whole months.
std::optional<Period> vib_dat(Desktop& desktop, Span span = Span::month);
/// From January of the working year up to the first of a month, which is the range's `to`.
std::optional<Period> vib_datn(Desktop& desktop);
/// Any two dates, unchecked. Span::past_months is the title mode, in which the user may word `pctitle`; otherwise
/// that is empty.
std::optional<Period> vib_datd(Desktop& desktop, Span span = Span::month);
/// Any two dates in their order, with a worded title.
std::optional<Period> vib_dt(Desktop& desktop, int title_variant = 1);
/// The same, with the start following the end's year.
std::optional<Period> vib_dtn(Desktop& desktop, int title_variant = 1);

std::optional<Sector> vib_gps(Desktop& desktop);
/// One date, under a prompt if there is one; it starts at `dat_pod`, or today.
QDate v_dat(Desktop& desktop, const QString& ptxt = {}, QDate dat_pod = {});

/// A date box with two arrows that move it by a day, as do the keys Up and Down. `moved` runs after any change.
Item stepped_date(FmBlank& form, const QString& label, QDate& day, Action moved = {});
/// A year's spinner, which makes 2007 of 7 when it is left.
Spin& year_field(FmBlank& form, const QString& label, int& year, Action left = {});

}  // namespace kriostor
