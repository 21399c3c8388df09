/*
 * Times a hundred small transactions on our tables against the same work on two SQLite peers, one
 * for each journal mode. All three stores start from the same orders and stock rows, and the two
 * overloads of save_order let one generic timer drive either kind. Nothing is reset between
 * rounds, so each store grows by the same hundred orders a round.
 */
#include "bench.h"
#include "platform/store/transaction.h"
#include "platform/text/strings.h"
#include "schema/stock_tables.h"

namespace kriostor {
namespace {

constexpr int bulls = 400;
constexpr int commits = 100;
constexpr int rounds = 5;

void add_stock(Tables& tables) {
    Transaction change(tables);
    change.create(BANK);
    for (int bull = 1; bull <= bulls; ++bull) {
        // The key must be written exactly as save_order looks it up: the bull five characters
        // wide, the packaging four. A bull loses at most 10 doses a round, 50 in five rounds, so
        // the stock stays far above zero.
        change.append(BANK, {{BANK.bull, right_aligned(bull, 5)}, {BANK.fas, "   1"}, {BANK.doz, 100'000}});
    }
    change.commit();
}

void save_order(Tables& tables, const QString& bull) {
    Transaction change(tables);
    change.save(change[BANK].find({{BANK.bull, bull}, {BANK.fas, "   1"}}).add(BANK.doz, -10));
    change.append(ORD, {{ORD.dat, QDate(2026, 12, 31)}, {ORD.bull, bull}, {ORD.fas, "   1"}, {ORD.doz, 10}});
    change.commit();
}

void save_order(Peer& peer, const QString& bull) {
    peer.run("BEGIN IMMEDIATE");
    peer.run(QString("UPDATE BANK SET doz = doz - 10 WHERE bull = '%1' AND fas = '   1'").arg(bull));
    peer.run(QString("INSERT INTO ORD (dat, bull, fas, doz) VALUES ('2026-12-31', '%1', '   1', 10)").arg(bull));
    peer.run("COMMIT");
}

void measure_commits(const QString& name, int orders) {
    ScratchTree tree;
    add_orders(tree.tables, orders);
    add_stock(tree.tables);
    Peer peer(tree), peer_wal(tree, Peer::Journal::write_ahead);
    for (Peer* each : {&peer, &peer_wal}) {
        each->copy(tree.tables[ORD]);
        each->copy(tree.tables[BANK]);
        // Without this index each UPDATE of the peer would scan BANK for its row.
        each->run("CREATE INDEX bank_key ON BANK (bull, fas)");
    }

    const auto time_of = [](auto& store) {
        const auto save_orders = [&] {
            // 7 and 400 share no factor, so the hundred orders touch a hundred different bulls: 1,
            // 8, 15 and so on, with order 57 reaching bull 400 and order 58 going on at bull 7.
            for (int order = 0; order < commits; ++order) save_order(store, right_aligned(order * 7 % bulls + 1, 5));
        };
        return milliseconds_of(save_orders, 1);
    };
    // They take turns, for a disk's flushes are slower at one moment than at the next.
    std::vector<double> ours, peers, peers_wal;
    for (int round = 0; round < rounds; ++round) {
        ours.push_back(time_of(tree.tables));
        peers.push_back(time_of(peer));
        peers_wal.push_back(time_of(peer_wal));
    }
    const auto median = [](std::vector<double>& times) {
        std::ranges::sort(times);
        return times[times.size() / 2];
    };
    const double ours_ms = median(ours);
    print_measure(name, ours_ms, median(peers));
    print_measure(name + "_wal", ours_ms, median(peers_wal));
}

}  // namespace

/// A hundred orders, each saved with its stock movement in a durable commit of its own.
void bench_commit() {
    measure_commits("commit", 20'000);
    measure_commits("commit_million", 1'000'000);
}

}  // namespace kriostor
