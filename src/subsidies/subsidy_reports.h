#pragma once

// Reports about the bulls that carry a subsidy.

#include "foundation/periods.h"
#include "foundation/session.h"
#include "platform/report/report.h"

namespace kriostor {

/// All sales of a period per bull's short name, with the subsidy class.
Report dot_a(Session& session, const Period& period);
/// The stock of the bulls that have a category.
Report dot_n(Session& session);
/// The same with three years of sales and collections.
Report dot_nr(Session& session);

/// The options of `vib_dot`, by their numbers.
enum class StockChoice { all = 1, in_stock, out_of_stock };
/// The subsidised bulls with their stock per packaging.
Report bank_dot(Tables& tables, StockChoice choice);
/// Likewise the admitted bulls without a subsidy.
Report bank_dop(Tables& tables, StockChoice choice);

/// "Додаток 11": the compensated portions of both subsidies per breed, each subsidy in whole thousands of hryvnias.
Report dod_inf(Session& session);

}  // namespace kriostor
