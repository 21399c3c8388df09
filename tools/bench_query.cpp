#include "bench.h"
#include "platform/query/query.h"
#include "schema/directories_tables.h"
#include "schema/stock_tables.h"

namespace kriostor {

/// Sales by farm over a million orders. The peer has the indexes that its user would keep: on each key that is looked
/// up, and one over the orders that covers the query.
void bench_query() {
    ScratchTree tree;
    add_orders(tree.tables, 1'000'000);
    Peer peer(tree);
    for (const TableRef& table : {TableRef(ORD), TableRef(PKT), TableRef(GOSP)}) peer.copy(tree.tables[table]);
    peer.run("CREATE INDEX ord_sales ON ORD (pkt, dat, doz, sum)");
    peer.run("CREATE INDEX pkt_key ON PKT (pkt, gosp)");
    peer.run("CREATE INDEX pkt_farm ON PKT (gosp, pkt)");
    peer.run("CREATE INDEX gosp_key ON GOSP (gosp, gospname)");
    peer.run("ANALYZE");

    const QString sql = R"(
        SELECT GOSP.gosp, gospname, sum(doz) AS doz, sum(ORD.sum) AS sum
        FROM ORD JOIN PKT ON PKT.pkt = ORD.pkt JOIN GOSP ON GOSP.gosp = PKT.gosp
        WHERE ORD.dat >= '2026-02-01' GROUP BY GOSP.gosp ORDER BY gospname)";
    int our_rows = 0;
    int peer_rows = 0;
    // First after opening the files: ours reads them and makes its look-ups' indexes and copies, the peer starts
    // with an empty page cache. Then again on the same tables and the same connection, as a report run twice.
    const auto our_first = [&] {
        Tables opened(tree.host);
        our_rows = Query(opened, sql).run().size();
    };
    const auto peer_first = [&] {
        peer.reopen();
        peer_rows = peer.run(sql);
    };
    const auto our_again = [&] { our_rows = Query(tree.tables, sql).run().size(); };
    const auto peer_again = [&] { peer_rows = peer.run(sql); };
    our_again();
    const std::vector<double> times = milliseconds_in_turns({our_first, peer_first, our_again, peer_again});
    if (our_rows != peer_rows) throw Error("The query and its peer disagree.");
    print_measure("query_first", times[0], times[1]);
    print_measure("query", times[2], times[3]);
}

}  // namespace kriostor
