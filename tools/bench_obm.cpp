/*
 * Times the turnover sheet against an SQL query and against a bare loop over the file's bytes.
 * Each call of measure builds a tree of its own, commits all the rows, and only then copies them
 * to the peer and reads the files, so the three works see the same data. Their row counts must
 * agree before a figure is printed.
 */
#include "bench.h"
#include "schema/sales_tables.h"
#include "schema/stock_tables.h"
#include "schema/vet_tables.h"
#include "settlements/turnover_sheet.h"

namespace kriostor {
namespace {

/// Puts the farms into a whole tree, and makes the sheet's other sources, empty.
void complete_tables(Tables& tables) {
    const QString first = "   1";
    Transaction change(tables);
    for (const TableRef& table :
         std::vector<TableRef>{COUNTRY, OBL, RAI, OB, NAKLV, NAKLP, NADP, NADPSB, NADPBB, POST, NAKLPV}) {
        change.create(table);
    }
    change.append(COUNTRY, {{COUNTRY.country, first}});
    change.append(OBL, {{OBL.obl, first}, {OBL.country, first}});
    change.append(RAI, {{RAI.rai, first}, {RAI.obl, first}});
    // With this key each farm leads to the one district, and through it to the one region and
    // country made above.
    for (const Row& farm : change[GOSP]) change.update(farm, {{GOSP.rai, first}});
    change.commit();
}

// Doubles the farms without touching the orders. Points 1 to 1500 already share their number with
// a farm; for 1501 to 3000 a copy of the first farm is added under the point's number. Each of the
// 3,000 points then belongs to the farm of its own number.
void give_every_point_a_farm(Tables& tables) {
    Transaction change(tables);
    for (const Row& point : change[PKT]) {
        if (!change[GOSP].find(GOSP.gosp, point[PKT.pkt])) {
            change.append_copy(GOSP, change[GOSP].first().set(GOSP.gosp, point[PKT.pkt]));
        }
        change.update(point, {{PKT.gosp, point[PKT.pkt]}});
    }
    change.commit();
}

void measure(const QString& name, int orders, bool more_farms) {
    ScratchTree tree;
    add_orders(tree.tables, orders);
    complete_tables(tree.tables);
    if (more_farms) give_every_point_a_farm(tree.tables);
    Peer peer(tree);
    for (const TableRef& table : {TableRef(ORD), TableRef(PKT)}) peer.copy(tree.tables[table]);
    peer.run("CREATE INDEX pkt_key ON PKT (pkt, gosp)");
    peer.run("CREATE INDEX ord_turnover ON ORD (pkt, dat, sum)");
    peer.run("ANALYZE");

    // The peer's query and turnover_by_farm write the same two days out for themselves, so a
    // change of the period must be made in all three.
    const DateRange period{QDate(2026, 2, 1), QDate(2027, 1, 1)};
    int our_rows = 0;
    int peer_rows = 0;
    const DbfBytes points(tree, "PKT"), order_bytes(tree, "ORD");
    int limit_rows = 0;
    const auto peer_sheet = [&] {
        // Orders are summed by point first, so the join to farms handles one row per point and not
        // one per order.
        peer_rows = peer.run(R"(
            SELECT gosp, sum(before), sum(during) FROM (
                SELECT pkt, sum(iif(dat < '2026-02-01', sum, 0)) AS before, sum(iif(dat >= '2026-02-01', sum, 0)) AS during
                FROM ORD WHERE dat < '2027-01-01' GROUP BY pkt)
            JOIN PKT USING (pkt) GROUP BY gosp)");
    };
    const std::vector<double> ms = milliseconds_in_turns({
        [&] { our_rows = turnover_sheet(tree.tables, period, {}, false).size(); },
        peer_sheet,
        [&] { limit_rows = turnover_by_farm(points, order_bytes); },
    });
    const double ours_ms = ms[0], peer_ms = ms[1], limit_ms = ms[2];
    // Only the numbers of rows are compared, not the sums in them.
    if (our_rows != peer_rows || our_rows != limit_rows) throw Error("The turnover sheet and its peer disagree.");
    print_measure(name, ours_ms, peer_ms);
    print_limit(name, ours_ms, limit_ms);
}

}  // namespace

/// The turnover sheet over a million orders of 1,500 farms; then over half the orders, and over twice the farms,
/// which shows what its time grows with.
void bench_obm() {
    measure("obm", 1'000'000, false);
    measure("obm_half_orders", 500'000, false);
    measure("obm_twice_farms", 1'000'000, true);
}

}  // namespace kriostor
