#pragma once

// The rules of a bull's card.

#include "directories/place.h"
#include "foundation/session.h"

namespace kriostor {

inline constexpr const char* semen_commodity_code = "0511100000";

/// What opening the directory puts right: every subsidised bull is admitted, and 2007 has its subsidy categories.
void prepare_bulls(Session& session);

/// `klichd`: the name after its last abbreviation, "Где" of "Абв. Где.".
QString short_name(const QString& klich);
/// `kod_e`: 1 for a bull bought abroad, 2 for one of the enterprise's own farm, else 0.
int origin_of(const Place& seller, const Settings& settings);

// The subsidy per dose is the rate times the percentage. Each of these follows a change of one of them.

void take_subsidy_category(Row& bull, const Row& category);
/// A bull without a subsidy loses its category and its admission.
void take_subsidy_rate(Row& bull);
void take_subsidy_percentage(Row& bull);

/// Throws Error with the refusal while a table of BULL_DEL uses the bull.
void require_unused_bull(Tables& tables, const QString& bull);

}  // namespace kriostor
