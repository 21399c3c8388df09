/*
 * Supplies the steps that reports share: copying rows under other columns, joining orders to their
 * bulls, opening a closed year, and ending with either a headed report or a message. The heading
 * variables come from the request and the settings, except `plcountry`, which is worked out from
 * the finished rows.
 */
#include "reports/request.h"

#include "schema/stock_tables.h"

namespace kriostor {
namespace {

// Lines are compared with the first one, so the rows need not be sorted by country. The column may
// be stored or computed, hence the two lookups; without it, or without rows, the answer is no.
bool spans_countries(const Report& report) {
    const FieldName country = COUNTRY.countrynam.name;
    const bool has = report.rows.structure().find(country) ||
                     std::ranges::count(report.computed, country, [](auto& computed) { return computed.column.name; });
    if (report.rows.empty() || !has) return false;
    const Value first = report.value(0, country);
    for (int line = 1; line < report.rows.size(); ++line) {
        if (report.value(line, country) != first) return true;
    }
    return false;
}

}  // namespace

Report headed_report(const Session& session, const QString& layout, WorkTable rows, const ReportRequest& request,
                     std::vector<ComputedColumn> computed) {
    Report report{layout,
                  std::move(rows),
                  {{"pctitle", request.period.pctitle},
                   {"pddat", request.period.range.from},
                   {"pddat3", request.period.range.last_day()},
                   {"pcz_c_name", request.filter.pcZ_C_NAME},
                   {"pcgspn", request.sector ? request.sector->pcGSPN(session.settings.psname) : QString()}},
                  {},
                  std::move(computed)};
    // This has to follow the construction, because `rows` and `computed` have been moved into the
    // report and are read from there.
    report.variables["plcountry"] = spans_countries(report);
    return report;
}

std::nullopt_t nothing_to_print(Session& session, const Message& message) {
    session.dialogs.show(message);
    return std::nullopt;
}

Message no_data_in(const ReportRequest& request) {
    return {request.filter.pcZ_C_NAME + '\n' + request.period.pctitle + "\nдані відсутні!", Icon::exclamation};
}

WorkTable reshaped(const QString& name, std::vector<Column> columns, const WorkTable& rows) {
    WorkTable result(name, std::move(columns));
    for (const Row& row : rows) result.append_copy(row);
    return result;
}

QString order_join(const Scope& scope) {
    return " FROM " + scope.joined("ORD") + " JOIN BULL ON BULL.bull = ORD.bull ";
}

// The tables are looked for before a view is made, and one missing table rules out the whole
// folder. The view is a separate object, so `tables` keeps its own data folder.
std::unique_ptr<Tables> closed_year(Tables& tables, int year, const std::vector<TableRef>& needed) {
    const QString folder = closed_year_folder(year);
    for (const TableRef& table : needed) {
        if (!tables.exists(in_folder(folder, table))) return nullptr;
    }
    auto past = std::make_unique<Tables>(tables.host());
    past->set_data_folder(folder);
    return past;
}

std::vector<TableRef> order_join_tables() {
    return {ORD, BULL, PKT, GOSP, RAI, OBL, COUNTRY};
}

}  // namespace kriostor
