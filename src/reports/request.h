#pragma once

// What every sales and usage report is asked for, and the heading that all their layouts share.

#include "directories/tree_filter.h"
#include "foundation/session.h"
#include "platform/report/report.h"

namespace kriostor {

inline constexpr const char* granules_code = "   1";
inline constexpr const char* straws_code = "   3";

/// The packaging that a usage report is narrowed to; as it is made, none.
struct PackagingChoice {
    QString pcfas;      ///< its code
    QString pcfas_txt;  ///< its caption
};

/// The answers to a report's questions. What was not asked narrows nothing.
struct ReportRequest {
    Period period;
    TreeFilter filter{.pcZ_C_NAME = {}};
    std::optional<Sector> sector;
    QString bull;  ///< only this bull, for the report of a bull's card
    PackagingChoice packaging;

    Scope scope() const { return {filter, period.range, sector.value_or(Sector())}; }
    Scope scope_at_any_date() const { return {filter, {}, sector.value_or(Sector())}; }
};

/// A report's rule gives nothing when it has told the user that there is nothing to print.
using MaybeReport = std::optional<Report>;

/// Gives the layout `pctitle`, `pddat`, `pddat3`, `pcz_c_name`, `pcgspn` and `plcountry`.
Report headed_report(const Session& session, const QString& layout, WorkTable rows, const ReportRequest& request,
                     std::vector<ComputedColumn> computed = {});

/// Tells the user, and ends a rule.
std::nullopt_t nothing_to_print(Session& session, const Message& message);
/// "дані відсутні!" under the branch and the period.
Message no_data_in(const ReportRequest& request);

/// The rows under these columns, which they fill by name.
WorkTable reshaped(const QString& name, std::vector<Column> columns, const WorkTable& rows);

/// FROM for a query over a scope's orders with their bulls. An order whose bull is missing counts nowhere.
QString order_join(const Scope& scope);

/// A view of a closed year's own tables. Null when its folder lacks one of `needed`: that year has no sales.
std::unique_ptr<Tables> closed_year(Tables& tables, int year, const std::vector<TableRef>& needed);
/// What order_join() reads.
std::vector<TableRef> order_join_tables();

}  // namespace kriostor
