/*
 * Finds the price valid for a product on a day, lays out a product's prices for display, and
 * guards policies that are in use. Prices hang on a policy code: a point leads to its farm, and
 * the farm to its policy, with the standard one as fallback.
 */
#include "directories/prices.h"

#include "directories/place.h"
#include "foundation/lookup.h"

namespace kriostor {
namespace {

// Serves both price tables through CENA_BULL's field names, so the two must name `hold`, `dat` and
// `cena` alike. An empty product code or no valid price gives 0, and a null day means today.
Decimal price_of(Tables& tables, const TableRef& prices, FieldName product, const QString& code, const QString& pkt,
                 QDate day) {
    if (code.isEmpty()) return 0;
    if (day.isNull()) day = tables.host().today();
    const Row farm = place_of(tables, pkt).farm;
    const auto rows_of = [&](int policy) {
        return tables[prices].find_all({{product, code}, {CENA_BULL.hold, policy}});
    };
    std::vector<Row> rows = rows_of(farm ? farm[GOSP.hold] : standard_policy);
    // The fallback depends on the policy having no rows for this product, not on their dates.
    if (rows.empty()) rows = rows_of(standard_policy);

    sort_rows(rows, {descending(CENA_BULL.dat), descending(CENA_BULL.cena)});
    // The newest come first, so the first row not after `day` is the one in force. With 50 from 1
    // March and 60 from 1 May, 10 April gives 50. Of two prices with the same date the higher
    // wins.
    const auto valid = std::ranges::find_if(rows, [day](const Row& row) { return row[CENA_BULL.dat] <= day; });
    return valid == rows.end() ? 0 : (*valid)[CENA_BULL.cena];
}

}  // namespace

Decimal cina_bull(Tables& tables, const QString& pkt, const QString& bull, QDate day) {
    return price_of(tables, CENA_BULL, CENA_BULL.bull, bull, pkt, day);
}

Decimal cina_vet(Tables& tables, const QString& pkt, const QString& mat, QDate day) {
    return price_of(tables, CENA_VET, CENA_VET.mat, mat, pkt, day);
}

WorkTable price_list(Tables& tables, const std::vector<Row>& prices, bool by_date) {
    std::map<int, QDate> latest;
    // A policy met for the first time starts from a null date, which is less than any valid one.
    for (const Row& price : prices) latest[price[CINA.hold]] = std::max(latest[price[CINA.hold]], price[CINA.dat]);

    WorkTable list(CINA);
    for (int place = 0; place < std::ssize(prices); ++place) {
        const Row& price = prices[place];
        const Row policy = entry_of(tables, HOLD, price[CINA.hold]);
        // A price without its policy is not listed, but `place` still counts it, so the places
        // shown remain indexes into `prices`.
        if (!policy) continue;
        list.append_copy(price)
            .set(CINA.holdname, policy[HOLD.holdname])
            .set(CINA.earlier, price[CINA.dat] < latest[price[CINA.hold]])
            .set(CINA.place, place);
    }
    list.sort({CINA.hold, descending(CINA.dat), descending(CINA.cena)});
    // Relies on equal rows keeping the order of the first sort. Take policy 1 with prices from
    // January and February and policy 2 with one from March. By date they run March, February,
    // January; otherwise the current ones lead by policy, February, March, and the outdated
    // January follows.
    list.sort({by_date ? descending(CINA.dat) : SortKey(CINA.earlier)});
    return list;
}

void require_unused_policy(Tables& tables, int hold) {
    // Reindexing packs HOLD, and a new policy would then take the code, with the farms and prices of this one.
    const std::pair<TableRef, const char*> guarded[] = {{TableRef("STRE"), "Тест"},
                                                        {GOSP, "Господарства"},
                                                        {CENA_BULL, "Ціни на сперму"},
                                                        {CENA_VET, "Ціни на веттовари"}};
    QStringList uses;
    for (const auto& [table, label] : guarded) {
        // One row naming the policy is enough for a table's label; the search goes on so that the
        // refusal lists each use.
        if (tables.exists(table) && tables[table].find(HOLD.hold, hold)) uses << label;
    }
    if (uses.isEmpty()) return;
    throw Error("Неможливо вилучити власника окільки він задіяний в програмі!\nа саме:\n" + uses.join("; "));
}

}  // namespace kriostor
