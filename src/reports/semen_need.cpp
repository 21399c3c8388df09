/*
 * Weighs the doses that are assigned or needed against those sent and in stock. For assigned
 * bulls, assignments() makes a row per farm and bull, and shortfall_per_bull() sums those rows and
 * sets them against the stock; the report by farm uses both results. For herds, herds() works out
 * each farm's need and receipts, and potr_sp() derives the balances. Results pass between queries
 * as named tables, so the name given to run() or rename() must match the one in the later SQL.
 */
#include "reports/semen_need.h"

#include "schema/stock_tables.h"

namespace kriostor {
namespace {

struct ShortfallFields {
    WholeField doz{"doz", 15};           ///< assigned
    WholeField doz_ord{"doz_ord", 10};   ///< sent to the farms that have the bull assigned
    WholeField doz_bank{"doz_bank", 8};  ///< in stock
    WholeField potr{"potr", 9};          ///< still needed
    WholeField ne_vyst{"ne_vyst", 11};   ///< short
    WholeField zal{"zal", 10};           ///< left over
};
constexpr ShortfallFields SHORTFALL;

struct NeedFields {
    WholeField sp_kv{"sp_kv", 8};      ///< ordered for the four quarters
    WholeField potr{"potr", 6};        ///< needed by the herd
    WholeField otrim{"otrim", 8};      ///< received
    WholeField zal_kv{"zal_kv", 8};    ///< ordered and not yet received
    WholeField zal_kvm{"zal_kvm", 8};  ///< received beyond the order, negative
    WholeField zal{"zal", 8};          ///< needed and not yet received
    WholeField zalm{"zalm", 8};        ///< received beyond the need, negative
};
constexpr NeedFields NEED;

// The second half of the union in shortfall_per_bull() lists these columns again by position, so a
// change of order here has to be made there too.
constexpr auto bull_names = "napr, porname, por, bull, nom, klich";

QHash<Code, Code> farms_of_points(Tables& tables) {
    QHash<Code, Code> farms;
    for (const Row& point : tables[PKT]) farms.insert(point.code(PKT.pkt), point.code(PKT.gosp));
    return farms;
}

/// One row per farm and assigned bull, with the doses assigned and sent in that year.
WorkTable assignments(Tables& tables, int year) {
    // Several assignments of one bull to a farm in the year are summed into one row. The joins
    // drop those whose BULL or POR row is missing.
    WorkTable assigned = Query(tables, R"(
        SELECT gosp, napr, porname, POR.por, BULL.bull, BULL.nom, BULL.klich, sum(doz) AS doz
        FROM ZAKR JOIN BULL ON BULL.bull = ZAKR.bull JOIN POR ON POR.por = BULL.por
        WHERE ZAKR.year = :year GROUP BY gosp, BULL.bull)")
                             .bind("year", year)
                             .run("tZAKR0");
    assigned.add_column(SHORTFALL.doz_ord);
    QHash<std::pair<Code, Code>, Row*> by_farm_and_bull;
    // The hash points into the table's rows, so the column is added beforehand and no row may be
    // added or moved until the orders have been counted.
    for (Row& row : assigned) by_farm_and_bull.insert({row.code(GOSP.gosp), row.code(BULL.bull)}, &row);

    const auto farm_of = farms_of_points(tables);
    const DateRange period = DateRange::year(year);
    for (const Row& order : tables[ORD]) {
        // An order to a farm that does not have its bull assigned finds a null pointer and is
        // passed over.
        Row* row = by_farm_and_bull.value({farm_of.value(order.code(ORD.pkt)), order.code(ORD.bull)});
        if (row && period.contains(order[ORD.dat])) row->add(SHORTFALL.doz_ord, order[ORD.doz]);
    }
    return assigned;
}

// Some of these columns already come filled from the queries, and those values have to survive
// here: shortfall_per_bull() calculates with them afterwards.
WorkTable with_shortfall_columns(WorkTable rows) {
    for (const Column& column : columns_of<ShortfallFields>()) rows.add_column(column);
    return rows;
}

// Assignments and stock are stacked, not joined, so a bull that is only in stock still gets a row
// and no figure is multiplied. With 2 farm rows and 3 stock rows a join would make 6 rows, while
// the union sums 5. ALL keeps equal rows, such as two stock entries of the same size.
WorkTable shortfall_per_bull(Tables& tables, const WorkTable& assigned) {
    const QString sql = QString(R"(
        SELECT %1, sum(doz) AS doz, sum(doz_ord) AS doz_ord, sum(doz_bank) AS doz_bank
        FROM (SELECT %1, doz, doz_ord, 0 AS doz_bank FROM tZAKR0
              UNION ALL
              SELECT napr, porname, POR.por, BULL.bull, BULL.nom, BULL.klich, 0, 0, BANK.doz
              FROM BANK JOIN BULL ON BULL.bull = BANK.bull JOIN POR ON POR.por = BULL.por)
        GROUP BY bull)")
                            .arg(bull_names);
    WorkTable bulls = with_shortfall_columns(Query(tables, sql).with(assigned).run("tZAKR"));
    for (Row& bull : bulls) {
        // With 100 assigned, 60 sent and 25 in stock, 40 are needed, the spare is -15 and the bull
        // is 15 short. With 50 assigned, 70 sent and 10 in stock, the need stops at 0 and 10 are
        // left over.
        const int needed = std::max(0, bull[SHORTFALL.doz] - bull[SHORTFALL.doz_ord]);
        const int spare = bull[SHORTFALL.doz_bank] - needed;
        bull.set(SHORTFALL.potr, needed);
        // When nothing is assigned, even a negative balance goes to `zal`, so such a bull is never
        // listed as short.
        if (bull[SHORTFALL.doz] != 0 && spare < 0) {
            bull.set(SHORTFALL.ne_vyst, -spare);
        } else {
            bull.set(SHORTFALL.zal, spare);
        }
    }
    bulls.sort({POR.napr, POR.porname, POR.por, BULL.bull});
    return bulls;
}

/// The farms that meet `condition`, with the doses of their orders from `since` on.
WorkTable herds(Session& session, const TreeFilter& filter, const char* condition, QDate since) {
    const Scope scope{filter};
    const QString sql = QString(R"(
        SELECT countrynam, oblname, rainame, gospname, gosp, OBL.obl, RAI.rai, kerivn, cows, tels,
            sp_kv1, sp_kv2, sp_kv3, sp_kv4, sp_kv1 + sp_kv2 + sp_kv3 + sp_kv4 AS sp_kv
        FROM %1 WHERE %2 ORDER BY countrynam, oblname, rainame, gospname)")
                            .arg(scope.farms(), condition);
    WorkTable farms = scope.query(session.tables, sql).run("POTR_SP");
    const auto farm_of = farms_of_points(session.tables);
    QHash<Code, qint64> received;
    for (const Row& order : session.tables[ORD]) {
        if (order[ORD.dat] >= since) received[farm_of.value(order.code(ORD.pkt))] += order[ORD.doz];
    }
    for (const Column& column : columns_of<NeedFields>()) farms.add_column(column);
    for (Row& farm : farms) {
        // The need is rounded up to whole doses: a setting of 2.5 with 3 animals gives 7.5, so 8,
        // while an exact 5 stays 5.
        const Decimal exact = session.settings.pdoz_os * (farm[GOSP.cows] + farm[GOSP.tels]);
        farm.set(NEED.potr, exact.truncated() + (exact > exact.truncated() ? 1 : 0));
        // A farm without orders is not in the hash and gets 0.
        farm.set(NEED.otrim, received.value(farm.code(GOSP.gosp)));
    }
    return farms;
}

}  // namespace

Report zakr_bull(Session& session, const ReportRequest& request) {
    // Only the year in which the period starts matters; its days and months narrow nothing.
    const WorkTable assigned = assignments(session.tables, request.period.range.from.year());
    return headed_report(session, "ZAKR_BULL", shortfall_per_bull(session.tables, assigned), request);
}

Report zakr_gosp(Session& session, const ReportRequest& request) {
    const WorkTable assigned = assignments(session.tables, request.period.range.from.year());
    WorkTable short_bulls = shortfall_per_bull(session.tables, assigned);
    // Bulls are judged by their totals over all farms, so a farm is listed only for bulls that
    // stock cannot cover.
    std::erase_if(short_bulls.rows, [](const Row& bull) { return bull[SHORTFALL.ne_vyst] <= 0; });
    short_bulls.rename("tZAKRGOSP");

    // A farm's `potr` is not held at zero as a bull's is: 20 assigned and 30 sent give -10. Stock
    // belongs to no farm, so `doz_bank` is 0 in these rows.
    const Scope whole_tree;
    const QString sql = QString(R"(
        SELECT %1, countrynam, oblname, rainame, gospname, GOSP.gosp, doz, doz_ord, 0 AS doz_bank, doz - doz_ord AS potr
        FROM %2 JOIN tZAKR0 ON tZAKR0.gosp = GOSP.gosp WHERE bull IN (SELECT bull FROM tZAKRGOSP)
        ORDER BY %1, countrynam, oblname, rainame, gospname, GOSP.gosp)")
                            .arg(bull_names, whole_tree.farms());
    WorkTable farms = whole_tree.query(session.tables, sql).with(assigned).with(short_bulls).run("tZAKRG");
    Report report = headed_report(session, "ZAKR_GOSP", with_shortfall_columns(std::move(farms)), request);
    // The table of short bulls is given away only now, because the query above still reads it.
    report.more_tables.push_back(std::move(short_bulls));
    return report;
}

Report potr_sp(Session& session, const ReportRequest& request) {
    WorkTable farms = herds(session, request.filter, "cows > 0 OR tels > 0", QDate(session.nyear, 1, 1));
    for (Row& farm : farms) {
        // Each balance goes into one of two columns by its sign, zero counting as not negative.
        // With 50 needed, 40 ordered and 60 received, `zalm` is -10 and `zal_kvm` is -20.
        const int of_need = farm[NEED.potr] - farm[NEED.otrim];
        const int of_order = farm[NEED.sp_kv] - farm[NEED.otrim];
        farm.set(of_need < 0 ? NEED.zalm : NEED.zal, of_need).set(of_order < 0 ? NEED.zal_kvm : NEED.zal_kv, of_order);
    }
    return headed_report(session, "POTR_SP", std::move(farms), request);
}

WorkTable ptr_sp(Session& session, const TreeFilter& filter) {
    // A null date is earlier than any valid one, so the receipts cover all dated orders in the
    // table. Farms that have only `tels` are left out here, unlike in potr_sp().
    return herds(session, filter, "cows > 0", {});
}

}  // namespace kriostor
