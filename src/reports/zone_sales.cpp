/*
 * Builds the reports on doses sent to a branch of the organisations tree, in three ways. Most
 * describe their columns, sort key and layout in a ZoneList, which zone_report() passes to
 * list_orders() and then totals by the bulls' origin. sper_report() instead sums each farm's
 * orders around the period and adds the last month's orders as text, matched by farm code. The two
 * reports on days since the last order share idle_farms(), which starts from orders, so a farm
 * without any is not listed.
 */
#include "reports/zone_sales.h"

#include "platform/text/strings.h"
#include "reports/order_list.h"
#include "reports/order_totals.h"
#include "schema/stock_tables.h"
#include "schema/subsidies_tables.h"

namespace kriostor {
namespace {

/// One way of listing a scope's orders.
struct ZoneList {
    const char* layout;
    OrderList orders;
    bool has_pair_layout = true;  ///< "U" is added to the layout's name on either PC of a pair
};

/// The names from the country down to the farm, and then `more`.
template <class Name>
std::vector<Name> farm_then(std::initializer_list<Name> more) {
    // `Name` is Column for a list's columns and SortKey for its key, so both start with the same
    // names in the same order.
    std::vector<Name> names = {COUNTRY.countrynam, OBL.oblname, RAI.rainame, GOSP.gospname};
    names.insert(names.end(), more);
    return names;
}

/// The same with the bull after the country.
template <class Name>
std::vector<Name> bull_and_farm_then(std::initializer_list<Name> more) {
    std::vector<Name> names = farm_then(more);
    names.insert(names.begin() + 1, BULL.klichd);
    return names;
}

ZoneList by_order() {
    return {"SPERZV",
            {farm_then<Column>({GOSP.gosp, ORD.dat, BULL.klichd, ORD.sum, BULL.nom, ORD.doz, ORD.nord, BULL.klich,
                                BULL.kod_e, ORD.fas}),
             farm_then<SortKey>({GOSP.gosp, ORD.dat, BULL.klichd})}};
}

ZoneList subsidised() {
    OrderList orders = by_order().orders;
    // Replaces ORD.fas, so by_order() has to keep that column last.
    orders.columns.back() = D_DOT.name1;
    orders.columns.push_back(BULL.dot);
    orders.subsidised = true;
    return {"SPERZVD", orders, false};
}

ZoneList by_farm_and_bull() {
    return {"SPERZVA",
            {.columns = farm_then<Column>(
                 {GOSP.gosp, BULL.klichd, BULL.nom, ORD.dat, dat1, BULL.kod_e, ORD.sum, ORD.doz, cou, BULL.klich}),
             .key = farm_then<SortKey>({GOSP.gosp, BULL.klichd, BULL.nom}),
             .grouped = true}};
}

ZoneList by_bull_and_order() {
    return {"SPERZVB",
            {bull_and_farm_then<Column>({GOSP.gosp, ORD.dat, ORD.sum, BULL.nom, ORD.doz, ORD.nord, ORD.cena, BULL.bull,
                                         BULL.klich, GOSP.pp, BULL.kod_e, ORD.fas}),
             bull_and_farm_then<SortKey>({GOSP.gosp, ORD.dat})}};
}

ZoneList by_bull_and_farm() {
    return {"SPERZVZ",
            {.columns = bull_and_farm_then<Column>({GOSP.gosp, BULL.nom, ORD.doz, BULL.bull, BULL.klich, BULL.kod_e}),
             .key = bull_and_farm_then<SortKey>({}),
             .grouped = true}};
}

ZoneList by_farm() {
    return {"SPEROA",
            {.columns = farm_then<Column>({ost, GOSP.pp, ORD.sum}), .key = farm_then<SortKey>({}), .grouped = true},
            false};
}

// A bare OrderList, because idle_farms() names the layout itself.
OrderList by_origin() {
    return {.columns = farm_then<Column>({GOSP.gosp, ORD.dat, doz_imp, doz_oth, ORD.doz, max_dat}),
            .key = farm_then<SortKey>({GOSP.gosp}),
            .grouped = true};
}

constexpr WholeField dn{"dn", 5};              ///< days since a farm's last order
constexpr MemoField mtxt{"mtxt"};              ///< the doses and prices of a farm's orders in one month
constexpr MemoField mtxt_print{"mtxt_print"};  ///< the same, with no place to break a line inside an order

Message nothing_sold() {
    return {"На вказану зону за вказаний період реалізація відсутня!", Icon::stop};
}

/// Doses and money under these names for each kind of row that `kind_of` tells by its line.
void add_totals(Report& report, const std::function<int(int line)>& kind_of,
                const std::map<int, std::pair<const char*, const char*>>& names) {
    // Some lists, such as by_bull_and_farm(), have no money column; their money variables are then
    // not set at all.
    const bool with_money = report.rows.structure().find(ORD.sum);
    std::map<int, std::pair<qint64, Decimal>> totals;
    for (int line = 0; line < report.rows.size(); ++line) {
        // A kind that `names` lacks is summed as well but never reported.
        auto& [doz, sum] = totals[kind_of(line)];
        const Row& row = report.rows.rows[line];
        doz += row[ORD.doz];
        if (with_money) sum += row[ORD.sum];
    }
    for (const auto& [kind, name] : names) {
        // Indexing creates a zero total for a kind without rows, so its variable is set all the
        // same. Rows of kinds 0, 1 and 0 with 10, 5 and 20 doses give `pnsv` 30, `pnim` 5 and
        // `pnms` 0.
        const auto& [doz, sum] = totals[kind];
        report.variables[name.first] = doz;
        if (with_money) report.variables[name.second] = sum;
    }
}

Report zone_report(Session& session, const ZoneList& list, const ReportRequest& request) {
    // On either PC of a pair "SPERZV" becomes "SPERZVU", while "SPERZVD" and "SPEROA" keep their
    // names.
    const bool in_pair = list.has_pair_layout && session.pbase != BaseRole::single;
    ListedOrders listing = list_orders(session.tables, list.orders, request.scope(), request.bull);
    Report report = headed_report(session, QString(list.layout) + (in_pair ? "U" : ""), std::move(listing.rows),
                                  request, std::move(listing.computed));
    // Origin totals are made only for lists that show the bull's `kod_e`; by_farm() does not, and
    // its report goes without these variables.
    if (std::ranges::count(list.orders.columns, BULL.kod_e.name, &Column::name)) {
        const auto origin = [&](int line) {
            return static_cast<int>(report.value(line, BULL.kod_e.name).number().whole());
        };
        add_totals(report, origin, {{0, {"pnsv", "pnsv_sum"}}, {1, {"pnim", "pnim_sum"}}, {2, {"pnms", "pnms_sum"}}});
    }
    return report;
}

MaybeReport zone_report(Session& session, const ZoneList& list, const ReportRequest& request,
                        const Message& when_empty) {
    Report report = zone_report(session, list, request);
    // Tested on the finished report, since only the listing tells whether there are orders.
    if (report.rows.empty()) return nothing_to_print(session, when_empty);
    return report;
}

/// "   10*  45.00": the price gives up decimals to stay within five characters.
QString order_entry(const Row& order) {
    // 45.00 fits as it is, 145.50 becomes 145.5, and 1234.00 loses both decimals. A price whose
    // whole part is longer than five digits still comes out longer.
    int decimals = 2;
    while (decimals > 0 && order[ORD.cena].to_text(decimals).size() > 5) --decimals;
    return right_aligned(order[ORD.doz], 5) + "*  " + right_aligned(order[ORD.cena].to_text(decimals), 5);
}

/// ZVSPER: each farm's doses before the period, in it, in its last month and up to its end, and the period's money.
WorkTable farm_totals(Tables& tables, const Scope& scope, DateRange period, DateRange month) {
    static constexpr WholeField mes0{"mes0", 10}, mes{"mes", 10}, ost1{"ost1", 10};
    // The four sums overlap on purpose. With a period from January to March, an order of 10 March
    // counts in `mes0`, `mes` and `ost1`, and one of the December before in `ost` and `ost1`. `to`
    // itself is outside, as the comparison is strict.
    const auto add = [&](Row& farm, const Row& order, const Row&) {
        const QDate dat = order[ORD.dat];
        const int doz = order[ORD.doz];
        if (dat < period.from) farm.add(ost, doz);
        if (period.contains(dat)) farm.add(mes0, doz).add(ORD.sum, order[ORD.sum]);
        if (month.contains(dat)) farm.add(mes, doz);
        if (dat < period.to) farm.add(ost1, doz);
    };
    return totals_by_place(tables, scope, "ZVSPER", farm_then<TextField>({}), {GOSP.gosp},
                           {ost, mes0, mes, ost1, ORD.sum}, add);
}

void add_orders_of_month(Tables& tables, DateRange month, WorkTable& zvsper) {
    const Table bulls = tables[BULL];
    QHash<Code, QString> entries;
    // This goes over the month's orders of all farms, not only those of the request's scope.
    // Entries for farms without a row in `zvsper` are simply never taken.
    Scope{.period = month}.for_each(tables, ORD, [&](const Row& order, const Place& place) {
        // An order whose bull is not on file gets no entry, although farm_totals() does not look
        // at the bull.
        if (bulls.find(BULL.bull, order[ORD.bull])) entries[place.farm.code(GOSP.gosp)] += ' ' + order_entry(order);
    });
    zvsper.add_column(mtxt);
    zvsper.add_column(mtxt_print);
    for (Row& farm : zvsper) {
        // take() also removes the entry, so each farm must have a single row. The farm code in the
        // grouping of farm_totals() sees to that.
        QString text = entries.take(farm.code(GOSP.gosp)).trimmed();
        // `mtxt` has to be set first, because replace() changes `text` in place. Padding after the
        // star is brought down to two spaces and then to one non-breaking space: "10*  45.00" and
        // "10*   9.50" both end up with a single one before the price.
        farm.set(mtxt, text).set(mtxt_print, text.replace("*   ", "*  ").replace("*  ", QString('*') + QChar::Nbsp));
    }
}

MaybeReport idle_farms(Session& session, const ReportRequest& request, const Scope& scope,
                       std::optional<int> least_days) {
    WorkTable farms = list_orders(session.tables, by_origin(), scope).rows;
    if (farms.empty()) return nothing_to_print(session, nothing_sold());
    farms.add_column(dn);
    for (Row& farm : farms) farm.set(dn, farm[max_dat].daysTo(session.today()));
    // A farm with exactly `least_days` days stays. If none is left, the report is still returned
    // with no rows, since the message above is only for a scope without orders.
    if (least_days) std::erase_if(farms.rows, [&](const Row& farm) { return farm[dn] < *least_days; });
    Report report = headed_report(session, "SPERZ", std::move(farms), request);
    report.variables["least_days"] = least_days.value_or(0);
    return report;
}

}  // namespace

Report sper_report(Session& session, const ReportRequest& request) {
    const DateRange period = request.period.range;
    // The whole calendar month of the period's last day, even if the period covers only part of
    // it.
    const DateRange month = DateRange::month(period.last_day().year(), period.last_day().month());
    // Orders of any date are needed here, because `ost` and `ost1` count what was sent before the
    // period.
    WorkTable zvsper = farm_totals(session.tables, request.scope_at_any_date(), period, month);
    add_orders_of_month(session.tables, month, zvsper);
    // Runs after the month's orders are added, because it reads `mtxt`. `mes0` needs no test of
    // its own, as its doses are in `ost1` too.
    std::erase_if(zvsper.rows, [](const Row& farm) {
        return std::ranges::all_of(std::array{"ost", "ost1", "mes", "sum", "mtxt"},
                                   [&](FieldName name) { return farm[name].is_empty(); });
    });
    Report report = headed_report(session, "SPER", std::move(zvsper), request);
    report.variables.insert({{"lddat", period.from}, {"lddat3", period.last_day()}});
    return report;
}

Report sper_zv(Session& session, const ReportRequest& request) {
    Report report = zone_report(session, by_order(), request);
    // Any packaging but granules counts as straws.
    const auto in_granules = [&](int line) { return int(report.rows.rows[line][ORD.fas] == granules_code); };
    // These totals come on top of those by origin that zone_report() has already set, and split
    // the same orders another way.
    add_totals(report, in_granules, {{1, {"pndoz_gr", "pnsum_gr"}}, {0, {"pndoz_py", "pnsum_py"}}});
    return report;
}

Report sper_zvd(Session& session, const ReportRequest& request) {
    return zone_report(session, subsidised(), request);
}

Report sper_zva(Session& session, const ReportRequest& request) {
    return zone_report(session, by_farm_and_bull(), request);
}

MaybeReport sper_zvb(Session& session, const ReportRequest& request) {
    const Message none_of_bull{"По даному бугаю за вказаний період реалізація відсутня!", Icon::stop};
    // The message blames the bull only if the request names one; otherwise the whole zone had no
    // sales.
    return zone_report(session, by_bull_and_order(), request, request.bull.isEmpty() ? nothing_sold() : none_of_bull);
}

MaybeReport sper_zvz(Session& session, const ReportRequest& request) {
    return zone_report(session, by_bull_and_farm(), request, nothing_sold());
}

MaybeReport speroa(Session& session, const ReportRequest& request) {
    return zone_report(session, by_farm(), request, no_data_in(request));
}

MaybeReport sper_z(Session& session, const ReportRequest& request) {
    return idle_farms(session, request, request.scope(), {});
}

MaybeReport sper_z_55(Session& session, const ReportRequest& request) {
    ReportRequest until_today = request;
    // This period reaches only the heading. The listing gets a scope without dates, so a farm's
    // last order is found even outside the period that was asked for.
    until_today.period = {{QDate(session.nyear, 1, 1), session.today()}};
    return idle_farms(session, until_today, request.scope_at_any_date(), 55);
}

}  // namespace kriostor
