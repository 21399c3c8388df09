/*
 * Saves COUNT new dispatch orders, each for a random delivery point and from a random row of
 * stock, and prints the number of each. Every order has a transaction of its own, opened only
 * after typed_order has numbered and priced it, so that processes run side by side compete for the
 * same numbers.
 */
#include <QRandomGenerator>

#include "foundation/options.h"
#include "opened_installation.h"
#include "schema/directories_tables.h"
#include "stock/dispatch_order.h"
#include "subcommands.h"

namespace kriostor {
namespace {

const Row& any_of(const std::vector<Row>& rows) {
    return rows[QRandomGenerator::global()->bounded(static_cast<int>(rows.size()))];
}

/// Numbered before the lock is taken, as in the window, so that several processes do draw the same number.
Row typed_order(Session& session, const Row& point, const Row& stock) {
    const QDate today = session.today();
    Row order = session.tables[ORD].new_row();
    order.copy_from(session.tables[ORDX].first()).copy_from(stock);
    // The date, point and doses are set after both copies, so that neither can overwrite them.
    // With nyear 2025, an order typed in March 2026 is dated 31 December 2025.
    order.set(ORD.dat, today.year() == session.nyear ? today : QDate(session.nyear, 12, 31));
    // The upper bound is exclusive: 1 to 5 doses.
    order.set(ORD.pkt, point[PKT.pkt]).set(ORD.doz, QRandomGenerator::global()->bounded(1, 6));
    number_order(session.tables, order);
    price_order(session, order);
    return order;
}

}  // namespace

void run_load(const QStringList& arguments) {
    bool is_number = false;
    const int count = arguments[1].toInt(&is_number);
    if (!is_number || count < 0) throw Error("COUNT must be a whole number, 0 or more.");

    OpenedInstallation installation(arguments[0]);
    Session& session = installation.session;
    const Options ordx(session.tables, ORDX, {ORDX.new_nom, ORDX.cop_smt});
    if (!ordx[ORDX.new_nom]) throw Error("The automatic numbering of orders is off.");
    const std::vector<Row> points = session.tables[PKT].rows();
    const std::vector<Row> stocks = session.tables[BANK].rows();
    if (points.empty() || stocks.empty()) throw Error("The installation has no delivery points or no stock.");

    for (int saved = 0; saved < count; ++saved) {
        Row order = typed_order(session, any_of(points), any_of(stocks));
        Transaction change(session.tables);
        save_order(change, order);
        change.commit();
        // Printed after the commit and flushed at once, so that a run cut short has shown no order
        // that was not committed.
        std::cout << order[ORD.nord].trimmed().toStdString() << std::endl;
    }
}

}  // namespace kriostor
