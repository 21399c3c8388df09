#include "vet/vet_sales.h"

#include "directories/tree_filter.h"
#include "foundation/charges.h"
#include "schema/vet_tables.h"

namespace kriostor {
namespace {

constexpr std::array charged_columns = {NAKLV.trans, NAKLV.pdv, NAKLV.sum};

/// ZVET0: a row for each report row and invoice.
WorkTable charged_detail(Session& session, const VetSalesVariant& variant, const Scope& scope) {
    const QString sql = QString(R"(
        SELECT countrynam, oblname, rainame, gospname, pktname, year(dat) AS rik, month(dat) AS mis, kod, matname, sht,
               MAT.mat AS mat, NAKLV.naklv AS naklv, no_trans, sum(NAKLD.kol) AS kol, sum(vsum) AS vsum
        FROM %1 JOIN NAKLD ON NAKLD.naklv = NAKLV.naklv JOIN MAT ON MAT.mat = NAKLD.mat
        GROUP BY %2, NAKLV.naklv%3
        HAVING sum(NAKLD.kol) <> 0 OR sum(NAKLD.vsum) <> 0)")
                            .arg(scope.joined("NAKLV"), variant.dimensions, variant.finer_detail);
    WorkTable detail = scope.query(session.tables, sql).run("ZVET0");
    for (const NumberField& column : charged_columns) detail.add_column(column);
    for (Row& row : detail) {
        const Decimal amount = row[NAKLD.vsum];
        const Decimal transport = row[NAKLV.no_trans] ? 0 : percent_of(amount, session.settings.ppr_trans);
        const Charges charges = charges_on(amount, transport, 0, session.settings.ppr_pdv);
        row.set(NAKLV.trans, charges.trans).set(NAKLV.pdv, charges.pdv).set(NAKLV.sum, charges.sum());
    }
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

/// Unlike the rows, these totals take in invoices whose place does not lead all the way up the tree.
Row invoice_totals(Tables& tables, const VetSalesVariant& variant, const Scope& scope) {
    const QString sql = QString(R"(
        SELECT sum(trans) AS trans, sum(pdv) AS pdv, sum(sum) AS sum
        FROM NAKLV JOIN PKT ON PKT.pkt = NAKLV.pkt JOIN GOSP ON GOSP.gosp = PKT.gosp %1
        WHERE dat >= :from AND dat < :to AND %2)")
                            .arg(variant.by_place ? "JOIN RAI ON RAI.rai = GOSP.rai" : "", scope.sector.pcGSP());
    return scope.query(tables, sql).run().rows.front();
}

void agree_with(const Row& invoices, WorkTable& rows) {
    if (rows.empty()) return;
    Row& largest = *std::ranges::max_element(rows, {}, [](const Row& row) { return row[NAKLV.sum]; });
    for (const NumberField& column : charged_columns) largest.add(column, invoices[column] - total(rows, column));
}

}  // namespace

Report vet_sales_report(Session& session, const VetSalesVariant& variant, DateRange period, Sector sector) {
    const Scope scope{.period = period, .sector = sector};
    const Hold still = session.tables.hold_still();
    WorkTable zvet = summed(session.tables, variant, charged_detail(session, variant, scope));
    agree_with(invoice_totals(session.tables, variant, scope), zvet);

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
