/*
 * Adds orders up into grouped rows held in memory, while the caller's `add` decides what each
 * order contributes. Both totals index the bulls by code, then walk the orders once and skip those
 * whose bull the index lacks. One groups by the names of the place, the other by a number made
 * from the date. A hold on the tables is taken before the index is built and lasts until the
 * totals are returned.
 */
#include "reports/order_totals.h"

#include "schema/stock_tables.h"

namespace kriostor {
namespace {

// When two rows share a code, the later one replaces the earlier in the index.
QHash<Code, Row> bulls_by_code(Tables& tables) {
    QHash<Code, Row> bulls;
    for (const Row& bull : tables[BULL]) bulls.insert(bull.code(BULL.bull), bull);
    return bulls;
}

}  // namespace

WorkTable totals_by_place(Tables& tables, const Scope& scope, const QString& name, const std::vector<TextField>& names,
                          const std::vector<TextField>& codes, std::vector<Column> columns, const AddOrder& add) {
    std::vector<Column> own(names.begin(), names.end());
    own.insert(own.end(), codes.begin(), codes.end());
    const WorkTable named("", own);
    const std::vector<SortKey> order(names.begin(), names.end());
    columns.insert(columns.begin(), own.begin(), own.end());
    WorkTable totals(name, std::move(columns));
    const Hold still = tables.hold_still();
    const QHash<Code, Row> bulls = bulls_by_code(tables);
    // A point's group is found by its names once.
    QHash<Code, int> row_of_point;
    // Points whose places have the same names share a row: the names "A" and "B" make the key
    // "A\nB\n". The line break after each name keeps "ab", "c" apart from "a", "bc".
    QHash<QString, int> row_of_names;
    std::vector<int> farm_of_row;
    scope.for_each(tables, ORD, [&](const Row& sale, const Place& place) {
        const auto bull = bulls.constFind(sale.code(ORD.bull));
        if (bull == bulls.constEnd()) return;
        const Code point = sale.code(ORD.pkt);
        auto row = row_of_point.constFind(point);
        if (row == row_of_point.constEnd()) {
            Row its_names = named.blank_row();
            place.copy_to(its_names);
            QString key;
            for (const SortKey& column : order) key += its_names[column.name].text() + '\n';
            auto same = row_of_names.constFind(key);
            if (same == row_of_names.constEnd()) {
                // The size is read before the row is appended, so it is the new row's index.
                same = row_of_names.insert(key, totals.size());
                totals.append_copy(its_names);
                farm_of_row.push_back(place.farm.recno());
            } else if (place.farm.recno() < farm_of_row[*same]) {
                // Farms of one name: the row keeps the codes of the one that comes first in their directory.
                totals.rows[*same].copy_from(its_names);
                farm_of_row[*same] = place.farm.recno();
            }
            row = row_of_point.insert(point, *same);
        }
        add(totals.rows[*row], sale, *bull);
    });
    // Sorting waits until the pass is over, since the lookups above hold row indexes that it would
    // upset.
    totals.sort(order);
    return totals;
}

std::map<int, Row> totals_by_date(Tables& tables, const Row& blank,
                                  const std::function<std::optional<int>(QDate)>& group_of, const AddOrder& add) {
    const Hold still = tables.hold_still();
    const QHash<Code, Row> bulls = bulls_by_code(tables);
    std::map<int, Row> groups;
    for (const Row& order : tables[ORD]) {
        const auto group = group_of(order[ORD.dat]);
        const auto bull = bulls.constFind(order.code(ORD.bull));
        // A number gets its row with its first counted order, so numbers without one are absent
        // from the map.
        if (group && bull != bulls.constEnd()) add(groups.try_emplace(*group, blank).first->second, order, *bull);
    }
    return groups;
}

}  // namespace kriostor
