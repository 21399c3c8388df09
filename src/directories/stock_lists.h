#pragma once

// The doses now in stock, by bull. A stock row drops out when its bull, the bull's breed or its packaging is unknown.

#include "platform/report/report.h"
#include "platform/store/tables.h"

namespace kriostor {

/// Totals by direction and breed, split into subsidised, admitted and other bulls.
Report bank_zvp(Tables& tables);
/// The subsidised bulls, by packaging.
Report bank_zv(Tables& tables);
/// All bulls, by packaging.
Report bank_zvt(Tables& tables);
/// The subsidised bulls that have no stock row at all.
Report dot_bull(Tables& tables);

/// BANK_ZVT: the stock rows that hold doses and meet an SQL condition on the bull, ordered within a breed by its field
/// `sorted_name`. They are those of BANK, or of `stock`, which has `bull`, `fas` and `doz`.
WorkTable stock_by_packaging(Tables& tables, const QString& sorted_name, const QString& condition,
                             const WorkTable* stock = nullptr);

/// The layout BANK_ZV over rows in printing order that have `napr`, `porname`, `klich`, `nom`, `fas`, `fasname`, `doz`,
/// `cena`, `lpi` and `pi`. It numbers the bulls of each breed in `cou` and adds the totals per packaging as the table
/// X. With `short_names` it prints the short name `klichd` in place of the name.
Report stock_list(WorkTable rows, const QString& ptitle, bool short_names = false);

}  // namespace kriostor
