#include "reports/zone_sales.h"

#include "platform/text/strings.h"
#include "schema/stock_tables.h"

namespace kriostor {
namespace {

/// One way of listing a scope's orders. In its texts %1 stands for the names from the country down to the farm.
struct ZoneList {
    const char* layout;
    const char* columns;
    const char* key;  ///< of the order of rows, and of the groups if there are any
    bool grouped = false;
    bool has_pair_layout = true;  ///< "U" is added to the layout's name on either PC of a pair
    const char* join = "";
};

constexpr auto farm_names = "countrynam, oblname, rainame, gospname";

constexpr ZoneList by_order{
    .layout = "SPERZV",
    .columns = "%1, GOSP.gosp, dat, klichd, ORD.sum, BULL.nom, doz, nord, BULL.klich, kod_e, fas",
    .key = "%1, GOSP.gosp, dat, klichd",
};
constexpr ZoneList subsidised{
    .layout = "SPERZVD",
    .columns = "%1, GOSP.gosp, dat, klichd, ORD.sum, BULL.nom, doz, nord, BULL.klich, kod_e, name1, BULL.dot",
    .key = by_order.key,
    .has_pair_layout = false,
    .join = "JOIN D_DOT ON D_DOT.d_dot = BULL.d_dot",
};
constexpr ZoneList by_farm_and_bull{
    .layout = "SPERZVA",
    .columns = "%1, GOSP.gosp, klichd, BULL.nom, min(dat) AS dat, max(dat) AS dat1, kod_e, sum(ORD.sum) AS sum, "
               "sum(doz) AS doz, count(*) AS cou, BULL.klich",
    .key = "%1, GOSP.gosp, klichd, BULL.nom",
    .grouped = true,
};
constexpr ZoneList by_bull_and_order{
    .layout = "SPERZVB",
    .columns = "countrynam, klichd, oblname, rainame, gospname, GOSP.gosp, dat, ORD.sum, BULL.nom, doz, nord, "
               "ORD.cena, BULL.bull, BULL.klich, pp, kod_e, fas",
    .key = "countrynam, klichd, oblname, rainame, gospname, GOSP.gosp, dat",
};
constexpr ZoneList by_bull_and_farm{
    .layout = "SPERZVZ",
    .columns = "countrynam, klichd, oblname, rainame, gospname, GOSP.gosp, BULL.nom, sum(doz) AS doz, BULL.bull, "
               "BULL.klich, kod_e",
    .key = "countrynam, klichd, oblname, rainame, gospname",
    .grouped = true,
};
constexpr ZoneList by_farm{
    .layout = "SPEROA",
    .columns = "%1, sum(doz) AS ost, pp, sum(ORD.sum) AS sum",
    .key = "%1",
    .grouped = true,
    .has_pair_layout = false,
};
constexpr ZoneList by_origin{
    .layout = "SPERZ",
    .columns = "%1, GOSP.gosp, dat, sum(iif(kod_e = 1, doz, 0)) AS doz_imp, sum(iif(kod_e = 1, 0, doz)) AS doz_oth, "
               "sum(doz) AS doz, max(dat) AS max_dat",
    .key = "%1, GOSP.gosp",
    .grouped = true,
    .has_pair_layout = false,
};

constexpr WholeField dn{"dn", 5};              ///< days since a farm's last order
constexpr MemoField mtxt{"mtxt"};              ///< the doses and prices of a farm's orders in one month
constexpr MemoField mtxt_print{"mtxt_print"};  ///< the same, with no place to break a line inside an order

Message nothing_sold() {
    return {"На вказану зону за вказаний період реалізація відсутня!", Icon::stop};
}

WorkTable listed(Tables& tables, const ZoneList& list, const Scope& scope, const QString& bull = {}) {
    QString sql = "SELECT " + QString(list.columns) + order_join(scope) + list.join;
    if (!bull.isEmpty()) sql += " WHERE ORD.bull = :bull";
    if (list.grouped) sql += " GROUP BY " + QString(list.key);
    sql += " ORDER BY " + QString(list.key);
    return scope.query(tables, sql.replace("%1", farm_names)).bind("bull", bull).run("SPERZV");
}

/// The doses and the money of the rows that pass, under these two names.
template <class Test>
void add_totals(Report& report, const char* doses, const char* money, Test passes) {
    auto rows = report.rows.rows | std::views::filter(passes);
    const bool with_money = report.rows.structure().find(ORD.sum);
    Decimal doz;
    Decimal sum;
    for (const Row& row : rows) {
        doz += row[ORD.doz];
        if (with_money) sum += row[ORD.sum];
    }
    report.variables[doses] = doz;
    if (with_money) report.variables[money] = sum;
}

Report zone_report(Session& session, const ZoneList& list, const ReportRequest& request) {
    const bool in_pair = list.has_pair_layout && session.pbase != BaseRole::single;
    Report report = headed_report(session, QString(list.layout) + (in_pair ? "U" : ""),
                                  listed(session.tables, list, request.scope(), request.bull), request);
    if (report.rows.structure().find(BULL.kod_e)) {
        add_totals(report, "pnsv", "pnsv_sum", [](const Row& row) { return row[BULL.kod_e] == 0; });
        add_totals(report, "pnim", "pnim_sum", [](const Row& row) { return row[BULL.kod_e] == 1; });
        add_totals(report, "pnms", "pnms_sum", [](const Row& row) { return row[BULL.kod_e] == 2; });
    }
    return report;
}

MaybeReport zone_report(Session& session, const ZoneList& list, const ReportRequest& request,
                        const Message& when_empty) {
    Report report = zone_report(session, list, request);
    if (report.rows.empty()) return nothing_to_print(session, when_empty);
    return report;
}

/// "   10*  45.00": the price gives up decimals to stay within five characters.
QString order_entry(const Row& order) {
    int decimals = 2;
    while (decimals > 0 && order[ORD.cena].to_text(decimals).size() > 5) --decimals;
    return right_aligned(order[ORD.doz], 5) + "*  " + right_aligned(order[ORD.cena].to_text(decimals), 5);
}

void add_orders_of_month(Tables& tables, DateRange month, WorkTable& zvsper) {
    const Scope scope{.period = month};
    QHash<QString, QString> entries;
    const QString sql = "SELECT GOSP.gosp, doz, ORD.cena" + order_join(scope) + "ORDER BY ORD.recno";
    for (const Row& order : scope.query(tables, sql).run("SP")) entries[order[GOSP.gosp]] += ' ' + order_entry(order);
    zvsper.add_column(mtxt);
    zvsper.add_column(mtxt_print);
    for (Row& farm : zvsper) {
        QString text = entries.take(farm[GOSP.gosp]).trimmed();
        farm.set(mtxt, text).set(mtxt_print, text.replace("*   ", "*  ").replace("*  ", QString('*') + QChar::Nbsp));
    }
}

MaybeReport idle_farms(Session& session, const ReportRequest& request, const Scope& scope,
                       std::optional<int> least_days) {
    WorkTable farms = listed(session.tables, by_origin, scope);
    if (farms.empty()) return nothing_to_print(session, nothing_sold());
    farms.add_column(dn);
    for (Row& farm : farms) farm.set(dn, farm[DateField("max_dat")].daysTo(session.today()));
    if (least_days) std::erase_if(farms.rows, [&](const Row& farm) { return farm[dn] < *least_days; });
    Report report = headed_report(session, by_origin.layout, std::move(farms), request);
    report.variables["least_days"] = least_days.value_or(0);
    return report;
}

}  // namespace

Report sper_report(Session& session, const ReportRequest& request) {
    const DateRange period = request.period.range;
    const DateRange month = DateRange::month(period.last_day().year(), period.last_day().month());
    const Scope scope = request.scope_at_any_date();
    const QString sql = QString(R"(
        SELECT %1, GOSP.gosp,
            sum(iif(dat < :first, doz, 0)) AS ost,
            sum(iif(dat >= :first AND dat < :after, doz, 0)) AS mes0,
            sum(iif(dat >= :month AND dat < :next_month, doz, 0)) AS mes,
            sum(iif(dat < :after, doz, 0)) AS ost1,
            sum(iif(dat >= :first AND dat < :after, ORD.sum, 0)) AS sum
        %2 GROUP BY %1 ORDER BY %1)")
                            .arg(farm_names, order_join(scope));
    WorkTable zvsper = scope.query(session.tables, sql)
                           .bind("first", period.from)
                           .bind("after", period.to)
                           .bind("month", month.from)
                           .bind("next_month", month.to)
                           .run("ZVSPER");
    add_orders_of_month(session.tables, month, zvsper);
    std::erase_if(zvsper.rows, [](const Row& farm) {
        return std::ranges::all_of(std::array{"ost", "ost1", "mes", "sum", "mtxt"},
                                   [&](FieldName name) { return farm[name].is_empty(); });
    });
    Report report = headed_report(session, "SPER", std::move(zvsper), request);
    report.variables.insert({{"lddat", period.from}, {"lddat3", period.last_day()}});
    return report;
}

Report sper_zv(Session& session, const ReportRequest& request) {
    Report report = zone_report(session, by_order, request);
    add_totals(report, "pndoz_gr", "pnsum_gr", [](const Row& row) { return row[ORD.fas] == granules_code; });
    add_totals(report, "pndoz_py", "pnsum_py", [](const Row& row) { return row[ORD.fas] != granules_code; });
    return report;
}

Report sper_zvd(Session& session, const ReportRequest& request) {
    return zone_report(session, subsidised, request);
}

Report sper_zva(Session& session, const ReportRequest& request) {
    return zone_report(session, by_farm_and_bull, request);
}

MaybeReport sper_zvb(Session& session, const ReportRequest& request) {
    const Message none_of_bull{"По даному бугаю за вказаний період реалізація відсутня!", Icon::stop};
    return zone_report(session, by_bull_and_order, request, request.bull.isEmpty() ? nothing_sold() : none_of_bull);
}

MaybeReport sper_zvz(Session& session, const ReportRequest& request) {
    return zone_report(session, by_bull_and_farm, request, nothing_sold());
}

MaybeReport speroa(Session& session, const ReportRequest& request) {
    return zone_report(session, by_farm, request, no_data_in(request));
}

MaybeReport sper_z(Session& session, const ReportRequest& request) {
    return idle_farms(session, request, request.scope(), {});
}

MaybeReport sper_z_55(Session& session, const ReportRequest& request) {
    ReportRequest until_today = request;
    until_today.period = {{QDate(session.nyear, 1, 1), session.today()}};
    return idle_farms(session, until_today, request.scope_at_any_date(), 55);
}

}  // namespace kriostor
