#include "subsidies/earlier_claims.h"

#include "directories/tree_filter.h"
#include "foundation/texts.h"
#include "platform/text/strings.h"
#include "reports/request.h"
#include "schema/technicians_tables.h"
#include "subsidies/fitting.h"
#include "subsidies/head_subsidy.h"
#include "subsidies/portions.h"

namespace kriostor {
namespace {

constexpr auto& dt = DT_PORTION;
constexpr auto& dp = DP_PORTION;
constexpr auto jh_point = "2086";

WorkTable net_of_whole_portions(Session& session, const WorkTable& sales, const SortKey& bull_key) {
    WorkTable all = Portions(session, per_dose).compensated_rows();
    take_from_bulls(session.tables, all, "klich nom d_dot");
    refresh_place_names(session.tables, all);
    for (Row& row : all) row.set(dt.doz, -row[dt.doz]);
    for (const Row& sale : sales) all.append_copy(sale);
    all = gathered(std::move(all), {dt.oblname, dt.rainame, dt.gospname, dt.klich, bull_key}, {dt.doz});
    drop_settled(all);
    return all;
}

/// Gives each row its class as `r_dot`, and as the category that the layouts group by.
void classify(Tables& tables, WorkTable& rows, std::vector<int> holstein_breeds) {
    const SubsidyClasses classes(tables, std::move(holstein_breeds));
    rows.add_column(R_DOT.r_dot);
    rows.add_column(R_DOT.name1);
    for (Row& row : rows) {
        const int r_dot = classes.of(row, row[dt.napr]);
        row.set(R_DOT.r_dot, r_dot)
            .set(dt.d_dot, right_aligned(r_dot, dt.d_dot.width))
            .set(R_DOT.name1, classes.name(r_dot));
    }
}

WorkTable classified_sales(Session& session, const SalesChoice& choice, const std::vector<SortKey>& keys) {
    WorkTable dotr = gathered(home_sales(session, choice), keys, {dt.doz});
    price_subsidised(dotr);
    classify(session.tables, dotr, {1, 2});
    dotr.sort({R_DOT.r_dot, dt.klich});
    return dotr;
}

/// Scales the doses of a direction to `heads`; its largest row takes what rounding leaves over.
void spread_heads(WorkTable& rows, int napr, Decimal heads) {
    std::vector<Row*> own;
    Decimal doses;
    for (Row& row : rows) {
        if (row[dp.napr] != napr) continue;
        own.push_back(&row);
        doses += row[dp.doz];
    }
    if (doses == 0) return;
    Decimal left = heads;
    for (Row* row : own) left -= row->set(dp.doz, (*row)[dp.doz] * heads / doses)[dp.doz];
    std::ranges::max(own, {}, [](const Row* row) { return (*row)[dp.doz]; })->add(dp.doz, left);
}

}  // namespace

std::pair<Report, Report> jh(Session& session) {
    WorkTable months =
        subsidy_list("JH", "oblname rainame gospname gosp klich nom bull doz dot d_dot sumdot porname sts mis");
    months.add_column(NumberField("cina", 11, 2));
    months.add_column(NumberField("sum", 15, 2));
    // Each month is a run of its own; what is due on a day does not depend on the run, so the year is worked out once
    // and parted by month.
    WorkTable year = due_by_day(session, DateRange::year(session.nyear), {.lnpp = true});
    std::vector<WorkTable> by_month(12, WorkTable(year.name(), year.structure().columns()));
    for (Row& row : year) by_month[row[dt.dat].month() - 1].rows.push_back(std::move(row));
    for (int mis = 1; mis <= 12; ++mis) {
        for (const Row& row : dose_summary(session.tables, std::move(by_month[mis - 1]), true))
            months.append_copy(row).set(dt.sts, p00(mis, 2)).set("mis", mis);
    }
    price_by_first_order(session, months, jh_point);

    WorkTable bulls = months;
    bulls.rename("JH1");
    bulls.sort({dt.klich, dt.nom});
    const QString ptitle = QString("за %1 рік").arg(session.nyear);
    return {titled("JH", std::move(months), ptitle), titled("JH1", std::move(bulls), ptitle)};
}

Report dot_gm(Session& session, const RunRequest& request, const DoseOptions& options) {
    WorkTable rows = net_of_whole_portions(
        session, qualifying_sales(session, dose_period(session, request), options, false), dt.bull);
    price_rows(rows);
    rows.sort({dt.d_dot, dt.klich});
    scale_to_target(session.dialogs, rows, dt.doz, dt.doz1, request.lndsum);
    return claim_report(dose_layout(options), dose_summary(session.tables, std::move(rows), options.pljh),
                        request.ptitle);
}

Report dot_gmo(Session& session, const RunRequest& request, bool lnpp) {
    WorkTable sales = home_sales(session, {.period = dose_period(session, request),
                                           .farm = [&](const Row& farm) { return !lnpp || farm[GOSP.pp] != 1; },
                                           .bull = [](const Row& bull) { return !is_blank(bull[BULL.plem_sv]); }});
    price_subsidised(sales);
    WorkTable dotr = net_of_whole_portions(session, sales, dt.nom);
    classify(session.tables, dotr, {1, 2, 12});
    dotr.sort({dt.gsp, R_DOT.r_dot, dt.klich});

    const RateOf rate_of = [](const Row& row) { return row[dt.plem] ? row[dt.dot] * 0.75_d : row[dt.dot]; };
    for (Row& row : dotr) row.set(dt.sumdot, row[dt.doz] * rate_of(row));
    scale_to_target(session.dialogs, dotr, dt.doz, dt.doz1, request.lndsum, rate_of);
    return claim_report("DOT_GO", std::move(dotr), request.ptitle);
}

Report dot_g(Session& session, const Period& period) {
    return claim_report("DOT_G",
                        classified_sales(session, {period.range}, {dt.oblname, dt.rainame, dt.gospname, dt.klich}),
                        period.pctitle);
}

Report dot_per_bull(Session& session, const Period& period) {
    return titled("DOT", classified_sales(session, {.period = period.range, .by_farm = false}, {dt.klich}),
                  period.pctitle);
}

Report dot_ps(Session& session, DateRange period) {
    if (period.from.year() > session.nyear + 1) throw Error("Невірно введений рік!");
    const Scope scope{.period = period, .sector = {Sector::private_sector}};
    const QString sql = "SELECT napr, oblname, rainame, gospname, pktname, sum(doz) AS doz" + order_join(scope) +
                        "JOIN POR ON POR.por = BULL.por GROUP BY napr, oblname, rainame, pktname, PKT.pkt";
    WorkTable dotr = reshaped("DOTR", DP_PORTION.definition.columns(), scope.query(session.tables, sql).run());
    dotr.sort({dp.napr, dp.oblname, dp.rainame, dp.pktname});

    Decimal heads;
    for (const Row& report : session.tables[TSO]) {
        if (period.contains(report[TSO.kdat])) heads += report[TSO.gol1];
    }
    const Decimal beef = (heads * 0.33_d).rounded();
    spread_heads(dotr, 2, beef);
    spread_heads(dotr, 1, heads - beef);
    for (Row& row : dotr) {
        row.set(dp.dot, row[dp.napr] == 1 ? 18.5_d : 16.5_d)
            .set(dp.gol, row[dp.doz])
            .set(dp.typ, cow_typ(row[dp.napr]));
    }
    price_rows(dotr);
    return titled("DOT_PS", std::move(dotr), "за січень-червень 2004р.");
}

}  // namespace kriostor
