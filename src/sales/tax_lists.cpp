#include "sales/tax_lists.h"

#include <QSet>
#include <set>

#include "directories/place.h"
#include "foundation/charges.h"
#include "foundation/numbering.h"

namespace kriostor {
namespace {

using FarmDay = std::pair<QDate, Code>;
/// A farm's day with its total and the point that stands for it. Orders and vet goods that would make the same row make
/// one.
using Missing = std::set<std::tuple<FarmDay, Decimal, Code>>;

Missing sales_without_tax_invoice(Tables& tables) {
    QHash<Code, Code> farms;
    for (const Row& point : tables[PKT]) farms.insert(point.code(PKT.pkt), point.code(PKT.gosp));
    const auto farm_day = [&](const Row& row) { return FarmDay(row[ORD.dat], farms.value(row.code(ORD.pkt))); };
    QSet<FarmDay> issued;
    for (const Row& invoice : tables[P_NAKL]) issued.insert(farm_day(invoice));

    Missing missing;
    for (const Table& documents : {tables[ORD], tables[NAKLV]}) {
        std::map<FarmDay, std::pair<Code, Decimal>> days;
        for (const Row& document : documents) {
            const FarmDay day = farm_day(document);
            if (day.second == Code() || issued.contains(day) || document[ORD.sum] <= 0) continue;
            days.try_emplace(day, document.code(ORD.pkt), 0).first->second.second += document[ORD.sum];
        }
        for (const auto& [day, sold] : days) missing.emplace(day, sold.second, sold.first);
    }
    return missing;
}

constexpr NumberField rt{"rt", 15, 2};  ///< amount without VAT
constexpr TextField vid{"vid", 10};     ///< the kind, since semen and vet goods are numbered apart

WorkTable register_rows(Session& session, DateRange month, TaxKind pvs) {
    std::vector<Row> invoices;
    for (const Row& invoice : session.tables[P_NAKL]) {
        if (month.contains(invoice[P_NAKL.dat])) invoices.push_back(invoice);
    }
    std::ranges::stable_sort(invoices, {}, [](const Row& invoice) {
        return std::pair(invoice[P_NAKL.dat], number_of(invoice, P_NAKL.pnom));
    });

    WorkTable podn("PODN", {P_NAKL.pnom, P_NAKL.dat, OBL.oblname, RAI.rainame, GOSP.gospname, GOSP.village, GOSP.ind,
                            GOSP.pod_nom, rt, P_NAKL.pdv, P_NAKL.sum, P_NAKL.vsum, P_NAKL.ssum, P_NAKL.trans, vid});
    const Hold still = session.tables.hold_still();
    for (const Row& invoice : invoices) {
        const Decimal part = invoice[pvs == TaxKind::semen ? P_NAKL.ssum : P_NAKL.vsum];
        if (pvs != TaxKind::combined && part == 0) continue;
        Row& row = podn.append_copy(invoice).set(rt, invoice[P_NAKL.razom]);
        row.set(vid, kind_name(kind_of(invoice)).toLower());
        place_of(session.tables, invoice[P_NAKL.pkt]).copy_to(row);
        if (pvs == TaxKind::combined || invoice[pvs == TaxKind::semen ? P_NAKL.vsum : P_NAKL.ssum] <= 0) continue;
        // The part takes its share of the invoice's own VAT, so that the semen and the vet register add up to it.
        const std::array parts = {invoice[P_NAKL.ssum], invoice[P_NAKL.vsum]};
        const Decimal pdv = spread(invoice[P_NAKL.pdv], parts)[pvs == TaxKind::semen ? 0 : 1];
        row.set(rt, part).set(P_NAKL.pdv, pdv).set(P_NAKL.sum, part + pdv);
    }
    return podn;
}

}  // namespace

TableRef missing_tax_invoices(Tables& tables) {
    const TableRef list = in_folder(tables.data_folder(), P_ZERO);
    Transaction change(tables);
    if (!tables.exists(list)) change.create(list);
    change.commit();
    return list;
}

void renew_missing_tax_invoices(Tables& tables) {
    Transaction change(tables);
    const TableRef list = missing_tax_invoices(tables);
    Missing missing = sales_without_tax_invoice(tables);
    for (const Row& row : change[list].rows()) {
        const FarmDay day(row[P_ZERO.dat], row.code(P_ZERO.gosp));
        if (!missing.erase({day, row[P_ZERO.sum], row.code(P_ZERO.pkt)})) change.remove(row);
    }
    for (const auto& [day, sum, pkt] : missing) {
        const auto& [dat, gosp] = day;
        change.append(list, {{P_ZERO.gosp, gosp.text()},
                             {P_ZERO.dat, dat},
                             {P_ZERO.pkt, pkt.text()},
                             {P_ZERO.gd, gosp.text() + date_text(dat)},
                             {P_ZERO.sum, sum}});
    }
    change.commit();
}

TaxRegister tax_register(Session& session, const Period& month, TaxKind pvs) {
    WorkTable podn = register_rows(session, month.range, pvs);
    WorkTable podna("PODNA", {P_NAKL.dat, P_NAKL.sum, rt, P_NAKL.pdv});
    for (const Row& row : podn) {
        if (podna.empty() || podna.rows.back()[P_NAKL.dat] != row[P_NAKL.dat]) podna.append({{"dat", row["dat"]}});
        for (const NumberField& field : {P_NAKL.sum, rt, P_NAKL.pdv}) podna.rows.back().add(field, row[field]);
    }
    const std::map<QString, Value> variables = {{"pctitle", month.pctitle}, {"pvs", static_cast<int>(pvs)}};
    return {{"R_VETA", std::move(podna), variables}, {"R_VET", std::move(podn), variables}};
}

}  // namespace kriostor
