#include "directories/prices.h"

#include "directories/place.h"

namespace kriostor {
namespace {

Decimal price_of(Tables& tables, const TableRef& prices, FieldName product, const QString& code, const QString& pkt,
                 QDate day) {
    if (code.isEmpty()) return 0;
    const Row farm = place_of(tables, pkt).farm;
    const auto rows_of = [&](int policy) {
        return tables[prices].find_all({{product, code}, {CENA_BULL.hold, policy}});
    };
    std::vector<Row> rows = rows_of(farm ? farm[GOSP.hold] : standard_policy);
    if (rows.empty()) rows = rows_of(standard_policy);

    sort_rows(rows, {descending(CENA_BULL.dat), descending(CENA_BULL.cena)});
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

}  // namespace kriostor
