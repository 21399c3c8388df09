#include <QApplication>

#include "bench.h"
#include "hv_lib/look.h"
#include "opened_installation.h"
#include "platform/text/strings.h"
#include "sample.h"
#include "stock/dose_stock.h"
#include "stock/forms/dispatch_order_form.h"

namespace kriostor {
namespace {

/// What still feels instant. A window has no peer, so this stands in the peer's column.
constexpr double instant_ms = 50;

void add_bulls_and_empty_stock(Tables& tables) {
    Transaction change(tables);
    for (const TableRef& table : std::vector<TableRef>{BULL, BANK, SPER, POST, BRAK}) change.create(table);
    for (int bull = 1; bull <= 400; ++bull) change.append(BULL, {{BULL.bull, right_aligned(bull, BULL.bull.width)}});
    change.commit();
}

void make_sample_in(ScratchTree& tree) {
    ConsoleDialogs dialogs;
    Session session(tree.host, dialogs);
    make_sample(session, tree.host.today().year(), 1);
}

/// Until the window is painted.
double painted_ms(const Action& work) {
    return milliseconds_of(
        [&] {
            work();
            QApplication::processEvents();
        },
        1);
}

void print_median(const QString& name, const std::function<double()>& measure) {
    std::vector<double> times(21);
    std::ranges::generate(times, measure);
    std::ranges::sort(times);
    print_measure(name, times[times.size() / 2], instant_ms);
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
    ScratchTree tree;
    make_sample_in(tree);
    OpenedInstallation installation(tree.drives.path());
    apply_look();
    Desktop desktop(installation.session);
    desktop.area()->resize(1366, 620);
    desktop.area()->show();

    print_median("order_open", [&] {
        if (OrdForm* form = desktop.opened<OrdForm>()) form->close_form();
        QApplication::processEvents();
        return painted_ms([&] { desktop.open<OrdForm>(); });
    });
    OrdForm& form = desktop.open<OrdForm>();
    const auto timed = [&](const Action& event) { return painted_ms([&] { form.act(event); }); };
    print_median("order_step", [&] { return timed([&] { form.go_to(form.record.recno() - 1); }); });

    const int orders = desktop.tables()[ORD].size();
    form.go_to(orders / 2);
    print_median("order_save", [&] {
        form.add();
        form.record.copy_from(form.previous()).set(ORD.nord, "");
        return timed([&] { form.save(); });
    });
    if (desktop.tables()[ORD].size() == orders) throw Error("No order was saved.");
}

}  // namespace kriostor
