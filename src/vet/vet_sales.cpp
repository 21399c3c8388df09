#include "vet/vet_sales.h"

#include <numeric>

#include "directories/tree_filter.h"
#include "foundation/charges.h"
#include "schema/vet_tables.h"

namespace kriostor {
namespace {

/// The invoice's figures beside each of its detail rows: the amount of all its lines, its transport and VAT.
constexpr NumberField invoice_razom{"i_razom", 15, 2}, invoice_trans{"i_trans", 15, 2}, invoice_pdv{"i_pdv", 15, 2};

/// Each invoice's transport and VAT, as it was issued, spread over its rows, so that the rows of a point, a farm or a
/// month add up to the invoices it got. Lines that the detail leaves out keep their share out of the rows.
void charge_rows(WorkTable& detail) {
    QHash<QString, std::vector<Row*>> rows_of;
    std::vector<QString> invoices;
    for (Row& row : detail) {
        std::vector<Row*>& rows = rows_of[row[NAKLV.naklv]];
        if (rows.empty()) invoices.push_back(row[NAKLV.naklv]);
        rows.push_back(&row);
    }
    for (const QString& invoice : invoices) {
        const std::vector<Row*>& rows = rows_of[invoice];
        const Row& head = *rows.front();
        std::vector<Decimal> amounts;
        for (const Row* row : rows) amounts.push_back((*row)[NAKLD.vsum]);
        const Decimal left_out = head[invoice_razom] - std::accumulate(amounts.begin(), amounts.end(), Decimal());
        if (left_out != 0) amounts.push_back(left_out);
        const std::vector<Charges> charges =
            spread({head[invoice_razom], head[invoice_trans], 0, head[invoice_pdv]}, amounts);
        for (size_t line = 0; line < rows.size(); ++line) {
            rows[line]->set(NAKLV.trans, charges[line].trans).set(NAKLV.pdv, charges[line].pdv);
            rows[line]->set(NAKLV.sum, charges[line].sum());
        }
    }
}

/// ZVET0: a row for each report row and invoice.
WorkTable charged_detail(Session& session, const VetSalesVariant& variant, const Scope& scope) {
    const QString sql = QString(R"(
        SELECT countrynam, oblname, rainame, gospname, pktname, year(dat) AS rik, month(dat) AS mis, kod, matname, sht,
               MAT.mat AS mat, NAKLV.naklv AS naklv, no_trans, sum(NAKLD.kol) AS kol, sum(vsum) AS vsum,
               (SELECT sum(vsum) FROM NAKLD AS ALL_LINES WHERE ALL_LINES.naklv = NAKLV.naklv) AS i_razom,
               NAKLV.trans AS i_trans, NAKLV.pdv AS i_pdv
        FROM %1 JOIN NAKLD ON NAKLD.naklv = NAKLV.naklv JOIN MAT ON MAT.mat = NAKLD.mat
        GROUP BY %2, NAKLV.naklv%3
        HAVING sum(NAKLD.kol) <> 0 OR sum(NAKLD.vsum) <> 0)")
                            .arg(scope.joined("NAKLV"), variant.dimensions, variant.finer_detail);
    WorkTable detail = scope.query(session.tables, sql).run("ZVET0");
    for (const NumberField& column : {NAKLV.trans, NAKLV.pdv, NAKLV.sum}) detail.add_column(column);
    charge_rows(detail);
    return detail;
}

WorkTable summed(Tables& tables, const VetSalesVariant& variant, const WorkTable& detail) {
    const QString sql = QString(R"(
        SELECT countrynam, oblname, rainame, gospname, pktname, rik, mis, kod, matname, sht, mat, no_trans,
               sum(kol) AS kol, sum(vsum) AS vsum, sum(trans) AS trans, sum(pdv) AS pdv, sum(sum) AS sum
        FROM ZVET0 GROUP BY %1 ORDER BY %1)")
                            .arg(variant.dimensions);
    return Query(tables, sql).with(detail).run("ZVET");
}

}  // namespace

Report vet_sales_report(Session& session, const VetSalesVariant& variant, DateRange period, Sector sector) {
    const Scope scope{.period = period, .sector = sector};
    const Hold still = session.tables.hold_still();
    WorkTable zvet = summed(session.tables, variant, charged_detail(session, variant, scope));

    const bool plcountry = std::ranges::any_of(
        zvet, [&](const Row& row) { return row[COUNTRY.countrynam] != zvet.rows.front()[COUNTRY.countrynam]; });
    return {QString(variant.name).toUpper(),
            std::move(zvet),
            {{"pctitle", vib_dt_period(period).pctitle},
             {"pcgspn", sector.pcGSPN(session.settings.psname)},
             {"plcountry", plcountry},
             {"pl2years", period.from.year() != period.last_day().year()}}};
}

}  // namespace kriostor
