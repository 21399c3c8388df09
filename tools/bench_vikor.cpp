#include "bench.h"
#include "platform/text/strings.h"
#include "reports/usage.h"
#include "schema/starting_rows.h"
#include "schema/stock_tables.h"

namespace kriostor {
namespace {

void add_bulls(Tables& tables) {
    Transaction change(tables);
    for (const TableDef& table : std::initializer_list<TableDef>{BULL, POR, BLOOD, FAS, BANK, SPER, POST, BRAK}) {
        create_with_starting_rows(change, table);
    }
    for (int bull = 1; bull <= 400; ++bull) {
        const QString name = QString("Грім-%1").arg(bull);
        change.append(BULL, {{BULL.bull, right_aligned(bull, BULL.bull.width)},
                             {BULL.klich, name},
                             {BULL.klichd, name},
                             {BULL.por, change[POR].first()[POR.por]},
                             {BULL.blood, change[BLOOD].first()[BLOOD.blood]}});
    }
    change.commit();
}

}  // namespace

/// The whole usage table over a million orders, against the peer's grouping of the orders with the bulls' names, over
/// an index that covers it; and against the least loop that sums the same from the bytes of ORD.DBF.
void bench_vikor() {
    ScratchTree tree;
    add_orders(tree.tables, 1'000'000);
    add_bulls(tree.tables);
    Peer peer(tree);
    for (const TableRef& table : {TableRef(ORD), TableRef(BULL)}) peer.copy(tree.tables[table]);
    peer.run("CREATE INDEX bull_key ON BULL (bull, klichd)");
    peer.run("CREATE INDEX ord_usage ON ORD (bull, dat, vidord, doz)");
    peer.run("ANALYZE");

    const DateRange period{QDate(2026, 2, 1), QDate(2027, 1, 1)};
    const QString in_period = "sum(iif(dat >= '2026-02-01' AND dat < '2027-01-01' AND vidord = %1, doz, 0))";
    // The orders are summed first and joined to their 400 bulls after.
    const QString sql = QString("SELECT bull, klichd, before, kind_1, kind_2, kind_3 FROM ("
                                "SELECT bull, sum(iif(dat < '2026-02-01', doz, 0)) AS before, %1 AS kind_1, "
                                "%2 AS kind_2, %3 AS kind_3 FROM ORD GROUP BY bull) JOIN BULL USING (bull)")
                            .arg(in_period.arg(1), in_period.arg(2), in_period.arg(3));
    int our_rows = 0;
    int peer_rows = 0;
    const DbfBytes orders(tree, "ORD");
    int limit_rows = 0;
    const std::vector<double> ms = milliseconds_in_turns({
        [&] { our_rows = vikor(tree.tables, period).size(); },
        [&] { peer_rows = peer.run(sql); },
        [&] { limit_rows = usage_by_bull(orders); },
    });
    const double ours_ms = ms[0], peer_ms = ms[1], limit_ms = ms[2];
    if (our_rows != peer_rows || our_rows != limit_rows) throw Error("The usage table and its peer disagree.");
    print_measure("vikor", ours_ms, peer_ms);
    print_limit("vikor", ours_ms, limit_ms);
}

}  // namespace kriostor
