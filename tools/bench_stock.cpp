#include "bench.h"
#include "platform/text/strings.h"
#include "stock/dose_stock.h"
#include "stock/forms/dispatch_order_form.h"

namespace kriostor {
namespace {

void add_bulls_and_empty_stock(Tables& tables) {
    Transaction change(tables);
    for (const TableRef& table : std::vector<TableRef>{BULL, BANK, SPER, POST, BRAK}) change.create(table);
    for (int bull = 1; bull <= 400; ++bull) change.append(BULL, {{BULL.bull, right_aligned(bull, BULL.bull.width)}});
    change.commit();
}

/// The peer's recount does what ours does: the ledger of the stock on 1 January and the four kinds of documents, the
/// new figures written into BANK with its empty rows dropped, in one durable commit. Each source has the covering
/// index of its grouping that a user of SQLite would keep.
int peer_recount(Peer& peer) {
    peer.run("BEGIN IMMEDIATE");
    peer.run("DELETE FROM ledger");
    peer.run(R"(
        INSERT INTO ledger SELECT bull, fas, sum(ostdoz), sum(spbdoz), sum(posdoz), sum(orddoz), sum(brakdoz) FROM (
            SELECT bull, fas, sum(ostdoz) AS ostdoz, 0 AS spbdoz, 0 AS posdoz, 0 AS orddoz, 0 AS brakdoz
                FROM BANK GROUP BY bull, fas
            UNION ALL SELECT bull, fas, 0, sum(doz), 0, 0, 0 FROM SPER WHERE doz <> 0 GROUP BY bull, fas
            UNION ALL SELECT bull, fas, 0, 0, sum(doz), 0, 0 FROM POST WHERE doz <> 0 GROUP BY bull, fas
            UNION ALL SELECT bull, fas, 0, 0, 0, sum(doz), 0 FROM ORD WHERE doz <> 0 GROUP BY bull, fas
            UNION ALL SELECT bull, fas, 0, 0, 0, 0, sum(doz) FROM BRAK WHERE doz <> 0 GROUP BY bull, fas)
        WHERE bull IN (SELECT bull FROM BULL) GROUP BY bull, fas)");
    peer.run(R"(
        UPDATE BANK SET doz = coalesce((SELECT ostdoz + spbdoz + posdoz - orddoz - brakdoz FROM ledger
                                        WHERE ledger.bull = BANK.bull AND ledger.fas = BANK.fas), 0))");
    peer.run(R"(
        INSERT INTO BANK (bull, fas, ostdoz, doz)
        SELECT bull, fas, 0, spbdoz + posdoz - orddoz - brakdoz FROM ledger
        WHERE NOT EXISTS (SELECT 1 FROM BANK WHERE BANK.bull = ledger.bull AND BANK.fas = ledger.fas)
            AND spbdoz + posdoz - orddoz - brakdoz <> 0)");
    peer.run("DELETE FROM BANK WHERE ostdoz = 0 AND doz = 0");
    peer.run("COMMIT");
    return peer.run("SELECT 1 FROM ledger");
}

}  // namespace

/// The whole recount over a million orders. The cold one is that of a session that has not read the orders yet: it
/// reads the tables from their files, which the system has cached, against a peer that has just opened a new
/// connection to its file, whose page cache is as empty; it is also set against the peer whose connection has run
/// the recount before. The limit is the least loop that sums the orders' doses by bull and packaging from the bytes
/// of ORD.DBF.
void bench_doz_new() {
    ScratchTree tree;
    add_orders(tree.tables, 1'000'000);
    add_bulls_and_empty_stock(tree.tables);
    Peer peer(tree);
    for (const TableRef& table : std::vector<TableRef>{ORD, BULL, BANK, SPER, POST, BRAK}) {
        peer.copy(tree.tables[table]);
    }
    for (const char* table : {"ORD", "SPER", "POST", "BRAK"}) {
        peer.run(QString("CREATE INDEX %1_stock ON %1 (bull, fas, doz)").arg(table));
    }
    peer.run("CREATE INDEX bank_stock ON BANK (bull, fas, ostdoz)");
    peer.run("CREATE INDEX bull_key ON BULL (bull)");
    peer.run("CREATE TABLE ledger (bull, fas, ostdoz, spbdoz, posdoz, orddoz, brakdoz)");
    peer.run("ANALYZE");

    const DbfBytes orders(tree, "ORD");
    int limit_rows = 0;
    int our_rows = 0;
    int peer_rows = 0;
    const std::vector<double> warm = milliseconds_in_turns({
        [&] { our_rows = doz_new(tree.tables).bankn.size(); },
        [&] { peer_rows = peer_recount(peer); },
        [&] { limit_rows = doses_by_stock_key(orders); },
    });
    const double ours_ms = warm[0], peer_ms = warm[1], limit_ms = warm[2];
    int cold_peer_rows = 0;
    const std::vector<double> cold = milliseconds_in_turns({
        [&] {
            Tables fresh(tree.host);
            doz_new(fresh);
        },
        [&] {
            peer.reopen();
            cold_peer_rows = peer_recount(peer);
        },
    });
    const double cold_ms = cold[0], cold_peer_ms = cold[1];
    if (our_rows != peer_rows || our_rows != limit_rows || cold_peer_rows != peer_rows) {
        throw Error("The recount and its peer disagree.");
    }
    print_measure("doz_new", ours_ms, peer_ms);
    print_measure("doz_new_cold", cold_ms, cold_peer_ms);
    print_measure("doz_new_cold_vs_warm", cold_ms, peer_ms);
    print_limit("doz_new", ours_ms, limit_ms);
}

/// Opening the order window, stepping back and saving a new order, over the sample at scale 1.
void bench_order_window() {
    SampleDesktop sample;
    Desktop& desktop = sample.desktop;

    print_opening_measure<OrdForm>("order_open", sample);
    OrdForm& form = desktop.open<OrdForm>();
    const auto timed = [&](const Action& event) { return painted_ms([&] { form.act(event); }); };
    print_window_measure("order_step", [&] { return timed([&] { form.go_to(form.record.recno() - 1); }); });

    const int orders = desktop.tables()[ORD].size();
    form.go_to(orders / 2);
    print_window_measure("order_save", [&] {
        form.add();
        form.record.copy_from(form.previous()).set(ORD.nord, "");
        return timed([&] { form.save(); });
    });
    if (desktop.tables()[ORD].size() == orders) throw Error("No order was saved.");
}

}  // namespace kriostor
