/*
 * Turns the sums of the stock documents into the tables and reports on how each bull's doses
 * moved. A report picks a UsageCut, usage_accumulator() sums the documents by it into VIKOR, and
 * usage_table() joins that to bulls and breeds in SQL and drops the idle rows. The per-bull and
 * per-packaging variants share vikor(), while vikor_l and vikor_y bring their own columns. Row
 * filters and the choice of layout come before usage_report(), which takes the table over and adds
 * the heading and variables.
 */
#include "reports/usage.h"

namespace kriostor {
namespace {

// Sorting by `bl` puts the purebred bulls first. The expression reads BLOOD, so a query that uses
// it also needs `with_purity`, whose inner join drops the bulls without a matching blood row.
constexpr auto purity = "iif(substr(bloodname, 1, 1) = 'Ч', 1, 2) AS bl";
constexpr auto with_purity = " JOIN BLOOD ON BLOOD.blood = BULL.blood ";

/// `pattern` for each figure, with %1 for its name.
QString each_figure(const QString& pattern) {
    // The pattern "VIKOR.%1" gives "VIKOR.ostdoz, VIKOR.ksad" and so on.
    QStringList figures;
    for (const Column& column : VIK.definition.columns()) figures << pattern.arg(column.name.text());
    return figures.join(", ");
}

/// Selects from the accumulator, joined to its bulls and their breeds, and drops the rows in which nothing happened.
WorkTable usage_table(Tables& tables, const WorkTable& accumulator, const QString& columns, const QString& rest) {
    const QString from = " FROM VIKOR JOIN BULL ON BULL.bull = VIKOR.bull JOIN POR ON POR.por = BULL.por ";
    WorkTable vik = Query(tables, "SELECT " + columns + from + rest).with(accumulator).run("VIK");
    // This runs on the query's result, so a grouped query is judged by its sums. A bull that
    // starts with 20 doses and sells them all stays, because `ostdoz` is 20 although `ostdoz1` is
    // 0.
    std::erase_if(vik.rows, [](const Row& row) {
        return std::ranges::all_of(std::array{VIK.ostdoz, VIK.ostdoz1, VIK.doz, VIK.obek, VIK.post, VIK.bdoz},
                                   [&](const WholeField& figure) { return row[figure] == 0; });
    });
    return vik;
}

/// A period without collections is printed without the laboratory's columns.
QString layout_for(const WorkTable& vik, const char* with_collections) {
    // An empty table also totals zero and gets VIKOR_P.
    return total(vik, VIK.ksad) == 0 ? "VIKOR_P" : with_collections;
}

Report usage_report(Session& session, const QString& layout, WorkTable vik, const ReportRequest& request,
                    const UsageCut& cut = {}) {
    Report report = headed_report(session, layout, std::move(vik), request);
    // VIKOR_P serves every variant; `fasname` stands in for the column that only some have.
    report.variables.insert({{"pcfas_txt", request.packaging.pcfas_txt},
                             {"by_zone", cut.by_zone},
                             {"per_packaging", cut.per_packaging},
                             {"fasname", ""}});
    return report;
}

Report per_bull_report(Session& session, const ReportRequest& request, const UsageCut& cut, const char* layout) {
    WorkTable vik = vikor(session.tables, request.period.range, cut);
    // Chosen in a statement of its own: arguments are evaluated in no fixed order, so within the
    // call below the table could be moved away before its total is taken.
    const QString chosen = layout_for(vik, layout);
    return usage_report(session, chosen, std::move(vik), request, cut);
}

Report per_packaging_report(Session& session, const ReportRequest& request, bool llcou2, bool dairy_in_stock) {
    const UsageCut cut{.per_packaging = true};
    WorkTable vik = vikor(session.tables, request.period.range, cut);
    if (dairy_in_stock) {
        std::erase_if(vik.rows, [](const Row& row) { return row[VIK.ostdoz1] == 0 || row[POR.napr] == 2; });
    }
    // Chosen after the stock filter but before the `llcou2` one, so the collections of bulls that
    // the latter removes still count here.
    const QString layout = layout_for(vik, "VIKOR_F");
    if (llcou2) {
        QHash<QString, int> cou2;
        // Counts the rows that are left by now: with `dairy_in_stock`, a bull with two packagings
        // of which one is sold out counts 1 and is dropped.
        for (const Row& row : vik) ++cou2[row[BULL.bull]];
        std::erase_if(vik.rows, [&](const Row& row) { return cou2[row[BULL.bull]] < 2; });
    }
    return usage_report(session, layout, std::move(vik), request, cut);
}

}  // namespace

WorkTable vikor(Tables& tables, DateRange period, const UsageCut& cut) {
    // The first %1 is filled before the second part is appended. The %1 in that part has to
    // survive for the figures, which are put in below.
    const QString columns = QString("napr, porname, %1, klichd, ").arg(purity) +
                            (cut.per_packaging ? "fas, fasname, BULL.bull, BULL.nom, %1, BULL.klich"
                                               : "BULL.klich, BULL.bull, BULL.nom, %1");
    // Without `per_packaging` the packaging is blank in every row, so sorting by `fas` changes
    // nothing.
    return usage_table(tables, usage_accumulator(tables, period, cut), columns.arg(each_figure("VIKOR.%1")),
                       QString(with_purity) + "ORDER BY napr, porname, bl, klichd, fas, BULL.bull");
}

Report vikor_report(Session& session, const ReportRequest& request) {
    return per_bull_report(session, request, {.pcfas = request.packaging.pcfas}, "VIKOR");
}

Report vikor_zo(Session& session, const ReportRequest& request) {
    return per_bull_report(session, request, {.by_zone = true}, "VIKOR_ZO");
}

Report vikor_l(Session& session, const ReportRequest& request) {
    // BLOOD is not joined here, so bulls of unknown purity are summed too, but those without a
    // known line drop out.
    WorkTable vik = usage_table(session.tables, usage_accumulator(session.tables, request.period.range),
                                "napr, LINE.line, linename, porname, " + each_figure("sum(VIKOR.%1) AS %1"),
                                "JOIN LINE ON LINE.line = BULL.line GROUP BY napr, LINE.line ORDER BY napr, LINE.line");
    return usage_report(session, "VIKOR_L", std::move(vik), request);
}

Report vikor_y(Session& session, const ReportRequest& request) {
    // `oc` splits the bulls three ways and `oc1` two ways: '   1' gives 1 and 1, '  17' gives 3
    // and 2, and anything else, a missing value included, gives 2 and 2.
    const QString columns = QString(R"(
        napr, porname, CASE ocen WHEN '   1' THEN 1 WHEN '  17' THEN 3 ELSE 2 END AS oc, %1, BULL.klich,
        iif(substr(bloodname, 1, 1) = 'Ч', 'Чистопородний', bloodname) AS bloodname, god_ocen,
        iif(ocen = '   1', 1, 2) AS oc1, BULL.bull, BULL.nom, %2, ocen)")
                                .arg(purity, each_figure("VIKOR.%1"));
    // A bull known only from purchases gets no row, but purchases still count for a bull that has
    // one from stock, collections or orders.
    const WorkTable summed = usage_accumulator(session.tables, request.period.range, {.purchases_add_rows = false});
    WorkTable vik = usage_table(session.tables, summed, columns,
                                QString(with_purity) + "ORDER BY napr, porname, oc, bl, BULL.klich");
    const QString layout = layout_for(vik, "VIKOR");
    return usage_report(session, layout, std::move(vik), request);
}

Report vikor_f(Session& session, const ReportRequest& request, bool llcou2) {
    return per_packaging_report(session, request, llcou2, false);
}

Report vikor_fm(Session& session, const ReportRequest& request, bool llcou2) {
    return per_packaging_report(session, request, llcou2, true);
}

}  // namespace kriostor
