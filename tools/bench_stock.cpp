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

}  // namespace

/// The whole recount over a million orders, against the peer's grouping of them alone. The cold one is that of a
/// session that has not read the orders yet.
void bench_doz_new() {
    ScratchTree tree;
    add_orders(tree.tables, 1'000'000);
    add_bulls_and_empty_stock(tree.tables);
    Peer peer(tree);
    peer.copy(tree.tables[ORD]);

    int our_rows = 0;
    int peer_rows = 0;
    const double peer_ms = milliseconds_of(
        [&] { peer_rows = peer.run("SELECT bull, fas, sum(doz) FROM ORD WHERE doz <> 0 GROUP BY bull, fas"); });
    const double ours_ms = milliseconds_of([&] { our_rows = doz_new(tree.tables).bankn.size(); });
    const double cold_ms = milliseconds_of([&] {
        Tables fresh(tree.host);
        doz_new(fresh);
    });
    if (our_rows != peer_rows) throw Error("The recount and its peer disagree.");
    print_measure("doz_new", ours_ms, peer_ms);
    print_measure("doz_new_cold", cold_ms, peer_ms);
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
