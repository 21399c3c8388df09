#include "reports/order_totals.h"

#include "schema/stock_tables.h"

namespace kriostor {
namespace {

QHash<Code, Row> bulls_by_code(Tables& tables) {
    QHash<Code, Row> bulls;
    for (const Row& bull : tables[BULL]) bulls.insert(bull.code(BULL.bull), bull);
    return bulls;
}

}  // namespace

WorkTable totals_by_point(Tables& tables, const Scope& scope, std::vector<Column> columns, const AddOrder& add) {
    columns.push_back(ORD.pkt);
    WorkTable sent("SENT", std::move(columns));
    const Hold still = tables.hold_still();
    const QHash<Code, Row> bulls = bulls_by_code(tables);
    std::map<Code, int> positions;
    scope.for_each(tables, ORD, [&](const Row& order, const Place&) {
        const auto bull = bulls.constFind(order.code(ORD.bull));
        if (bull == bulls.constEnd()) return;
        const auto [position, is_new] = positions.try_emplace(order.code(ORD.pkt), sent.size());
        if (is_new) sent.append({{ORD.pkt, order[ORD.pkt]}});
        add(sent.rows[position->second], order, *bull);
    });
    return sent;
}

std::map<int, Row> totals_by_date(Tables& tables, const Row& blank,
                                  const std::function<std::optional<int>(QDate)>& group_of, const AddOrder& add) {
    const Hold still = tables.hold_still();
    const QHash<Code, Row> bulls = bulls_by_code(tables);
    std::map<int, Row> groups;
    for (const Row& order : tables[ORD]) {
        const auto group = group_of(order[ORD.dat]);
        const auto bull = bulls.constFind(order.code(ORD.bull));
        if (group && bull != bulls.constEnd()) add(groups.try_emplace(*group, blank).first->second, order, *bull);
    }
    return groups;
}

}  // namespace kriostor
