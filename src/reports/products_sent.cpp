#include "reports/products_sent.h"

#include "schema/stock_tables.h"
#include "schema/vet_tables.h"
#include "vet/vet_invoice.h"

namespace kriostor {
namespace {

struct SentFields {
    NumberField ssum{"ssum", 15, 2};      ///< semen, with VAT
    WholeField doz0{"doz0", 9};           ///< its doses
    NumberField spdv{"spdv", 15, 2};      ///< its VAT
    NumberField vet{"vet", 12, 2};        ///< vet goods without transport and VAT
    NumberField vtrans{"vtrans", 12, 2};  ///< their transport
    NumberField vpdv{"vpdv", 12, 2};      ///< their VAT
    NumberField vsum{"vsum", 12, 2};      ///< their total
    NumberField sum{"sum", 12, 2};        ///< semen and vet goods
    NumberField azot{"azot", 12, 2};      ///< liquid nitrogen, with transport and VAT
    NumberField invet{"invet", 11, 2};    ///< the other vet goods, likewise
    WholeField kol{"kol", 9};             ///< quantity of nitrogen
    WholeField ngosp{"ngosp", 4};         ///< the farm's number within its district
};
constexpr SentFields SENT;

constexpr auto district_columns = "countrynam, oblname, rainame, kdo, kdr, kdc";

std::vector<SortKey> district_order() {
    return {COUNTRY.kdc, COUNTRY.countrynam, OBL.kdo, OBL.oblname, RAI.kdr, RAI.rainame};
}

/// In `sql`, %1 stands for the district's names and sort keys and %2 for the documents joined to the tree.
WorkTable select(Session& session, const Scope& scope, const char* documents, const QString& sql) {
    return scope.query(session.tables, sql.arg(district_columns, scope.joined(documents))).run();
}

/// One row per invoice, in the order of their keys, with its nitrogen.
WorkTable invoices_with_nitrogen(Session& session, const Scope& scope) {
    WorkTable invoices(
        "NAKLV", {NAKLV.naklv, GOSP.gosp, NAKLV.nom, COUNTRY.countrynam, OBL.oblname, RAI.rainame, OBL.kdo, RAI.kdr,
                  COUNTRY.kdc, GOSP.gospname, NumberField("vet", 15, 2), NumberField("vpdv", 15, 2),
                  NumberField("vsum", 15, 2), NAKLV.no_trans, SENT.azot, SENT.kol});
    const Table lines = session.tables[NAKLD];
    scope.for_each(session.tables, NAKLV, [&](const Row& stored, const Place& place) {
        Row& invoice = invoices.append();
        place.copy_to(invoice);
        const auto nitrogen = lines.find_all({{NAKLD.naklv, stored[NAKLV.naklv]}, {NAKLD.mat, "  17"}});
        invoice.set(NAKLV.naklv, stored[NAKLV.naklv]).set(NAKLV.nom, stored[NAKLV.nom]);
        invoice.set("vet", stored[NAKLV.razom]).set("vpdv", stored[NAKLV.pdv]).set("vsum", stored[NAKLV.sum]);
        invoice.set(NAKLV.no_trans, stored[NAKLV.no_trans]);
        // The nitrogen takes its share of the transport and VAT that the invoice was issued with.
        invoice.set(SENT.azot, charged_amount_of(lines, stored, "  17")).set(SENT.kol, total(nitrogen, NAKLD.kol));
    });
    invoices.sort({NAKLV.naklv});
    return invoices;
}

/// Each invoice takes its farm's first row that has none, or else a row of its own.
void merge_invoices(const WorkTable& invoices, WorkTable& sent) {
    QHash<QString, std::vector<int>> rows_of;
    for (int row = 0; row < sent.size(); ++row) rows_of[sent.rows[row][GOSP.gosp]].push_back(row);
    for (const Row& invoice : invoices) {
        std::vector<int>& rows = rows_of[invoice[GOSP.gosp]];
        const auto vacant = std::ranges::find_if(rows, [&](int row) { return sent.rows[row][SENT.vsum] == 0; });
        if (vacant != rows.end()) {
            sent.rows[*vacant].copy_from(invoice);
        } else {
            rows.push_back(sent.size());
            sent.append_copy(invoice);
        }
    }
}

/// The rows are in their printing order. Farms of one name share a number.
void number_farms(WorkTable& sent) {
    const Row* above = nullptr;
    for (Row& row : sent) {
        const auto same = [&](const TextField& name) { return above && (*above)[name] == row[name]; };
        const int last = same(OBL.oblname) && same(RAI.rainame) ? (*above)[SENT.ngosp] : 0;
        row.set(SENT.ngosp, last > 0 && same(GOSP.gospname) ? last : last + 1);
        above = &row;
    }
}

}  // namespace

Report vv_sper(Session& session, const ReportRequest& request) {
    const Scope scope = request.scope();
    WorkTable sent = reshaped("VV_SPER",
                              {COUNTRY.countrynam, OBL.oblname, RAI.rainame, RAI.rai, SENT.ssum, ORD.doz, SENT.vet,
                               SENT.vtrans, SENT.vpdv, SENT.vsum, SENT.sum, OBL.kdo, RAI.kdr, COUNTRY.kdc},
                              select(session, scope, "ORD", R"(
        SELECT %1, RAI.rai, sum(ORD.sum) AS ssum, sum(doz) AS doz FROM %2 GROUP BY countrynam, oblname, rainame)"));
    const WorkTable vet_goods = select(session, scope, "NAKLV", R"(
        SELECT %1, RAI.rai, sum(razom) AS vet, sum(trans) AS vtrans, sum(pdv) AS vpdv, sum(NAKLV.sum) AS vsum
        FROM %2 GROUP BY RAI.rai)");
    for (const Row& district : vet_goods) {
        const auto same = std::ranges::find(sent, district[RAI.rai], [](const Row& row) { return row[RAI.rai]; });
        (same != sent.end() ? *same : sent.append()).copy_from(district);
    }
    for (Row& row : sent) row.set(SENT.sum, row[SENT.ssum] + row[SENT.vsum]);
    sent.sort(district_order());
    return headed_report(session, "VV_SPER", std::move(sent), request);
}

Report vv_sperg(Session& session, const ReportRequest& request) {
    const Scope scope = request.scope();
    WorkTable sent = reshaped(
        "VV_SPER",
        {COUNTRY.countrynam, OBL.oblname, RAI.rainame, GOSP.gospname, ORD.cena,  GOSP.gosp, SENT.ssum, SENT.doz0,
         SENT.vet,           SENT.spdv,   SENT.vpdv,   SENT.vsum,     SENT.sum,  NAKLV.nom, OBL.kdo,   RAI.kdr,
         COUNTRY.kdc,        SENT.azot,   SENT.invet,  SENT.kol,      SENT.ngosp},
        select(session, scope, "ORD", R"(
        SELECT %1, gospname, cena, GOSP.gosp, sum(ORD.sum) AS ssum, sum(doz) AS doz0, sum(pdv) AS spdv
        FROM %2 GROUP BY countrynam, oblname, rainame, gospname, cena ORDER BY cena)"));
    merge_invoices(invoices_with_nitrogen(session, scope), sent);
    for (Row& row : sent) {
        row.set(SENT.sum, row[SENT.ssum] + row[SENT.vsum]).set(SENT.invet, row[SENT.vsum] - row[SENT.azot]);
    }
    std::vector<SortKey> order = district_order();
    order.insert(order.end(), {GOSP.gospname, GOSP.gosp});
    sent.sort(order);
    number_farms(sent);
    return headed_report(session, "VV_SPERG", std::move(sent), request);
}

}  // namespace kriostor
