/*
 * Saves purchases and write-offs, totals purchases, and lists the lines of both over a period. One
 * save serves both kinds, since VetDocument names the tables to use and the number is read through
 * NAKLPV.nom from either header. The number is checked before save_vet_document touches the lines
 * or the stock.
 */
#include "vet/vet_movements.h"

#include "foundation/charges.h"
#include "foundation/numbering.h"
#include "platform/query/query.h"

namespace kriostor {
namespace {

// The query must name its bounds :from and :to. The end is exclusive: a range from 1 January to 1
// February takes in 31 January.
Report list_of(Tables& tables, const QString& name, const Period& period, const QString& sql) {
    return {name,
            Query(tables, sql).bind("from", period.range.from).bind("to", period.range.to).run(name),
            {{"pctitle", period.pctitle}}};
}

}  // namespace

bool has_number_twin(Tables& tables, const VetDocument& kind, const Row& header) {
    const int number = number_of(header, NAKLPV.nom);
    // Documents without a number are no twins of each other, and the record number keeps a
    // document from being its own twin.
    return !header[NAKLPV.nom].isEmpty() && std::ranges::any_of(tables[kind.header], [&](const Row& other) {
        return other.recno() != header.recno() && number_of(other, NAKLPV.nom) == number;
    });
}

void save_vet_movement(Transaction& change, const VetDocument& kind, Row& header, const WorkTable& lines) {
    // Only a new number is checked, so a stored document that already has a twin can still be
    // edited. Unlike a vet invoice, the document is refused and not renumbered.
    if (has_new_number(header, NAKLPV.nom) && has_number_twin(change.tables(), kind, header)) {
        throw Error(QString("документ з номером %1 уже є.").arg(header[NAKLPV.nom]));
    }
    save_vet_document(change, kind, header, lines);
}

void total_vet_purchase(const Settings& settings, Row& purchase, const WorkTable& lines) {
    // The amounts are summed as they stand in the live lines, with no transport.
    const Charges charges = charges_on(total(live_lines(lines), NAKLPD.vsum), 0, 0, settings.ppr_pdv);
    purchase.set(NAKLPV.razom, charges.razom).set(NAKLPV.pdv, charges.pdv).set(NAKLPV.sum, charges.sum());
}

Report vet_purchase_list(Tables& tables, const Period& period) {
    // Each place is joined through the one below it, from point up to country, so a missing link
    // leaves the names above it empty but keeps the row.
    return list_of(tables, "VETP", period, R"(
        SELECT NAKLPD.mat AS mat, matname, NAKLPD.kol AS kol, cena, vsum, dat, NAKLPV.pkt AS pkt,
               countrynam, oblname, rainame, gospname, pktname
        FROM NAKLPV
        LEFT JOIN NAKLPD ON NAKLPD.naklpv = NAKLPV.naklpv LEFT JOIN MAT ON MAT.mat = NAKLPD.mat
        LEFT JOIN PKT ON PKT.pkt = NAKLPV.pkt LEFT JOIN GOSP ON GOSP.gosp = PKT.gosp
        LEFT JOIN RAI ON RAI.rai = GOSP.rai LEFT JOIN OBL ON OBL.obl = RAI.obl
        LEFT JOIN COUNTRY ON COUNTRY.country = OBL.country
        WHERE dat >= :from AND dat < :to
        ORDER BY matname, dat, countrynam, oblname, rainame, gospname, pktname)");
}

Report vet_write_off_list(Tables& tables, const Period& period) {
    return list_of(tables, "VETU", period, R"(
        SELECT NAKLUD.nakluv AS nakluv, nom, NAKLUD.mat AS mat, matname, NAKLUD.kol AS kol, dat
        FROM NAKLUV LEFT JOIN NAKLUD ON NAKLUD.nakluv = NAKLUV.nakluv LEFT JOIN MAT ON MAT.mat = NAKLUD.mat
        WHERE dat >= :from AND dat < :to
        ORDER BY matname, dat)");
}

}  // namespace kriostor
