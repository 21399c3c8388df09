/*
 * Numbers, prices, totals, saves and prints vet invoices. price_vet_lines has to run before
 * total_vet_invoice, which sums the `vsum` it sets; both change only the copies passed in.
 * save_vet_invoice then settles the number and hands over to save_vet_document, which also moves
 * the stock.
 */
#include "vet/vet_invoice.h"

#include <QSet>

#include "directories/customer.h"
#include "directories/prices.h"
#include "foundation/charges.h"
#include "foundation/numbering.h"
#include "schema/sales_tables.h"

namespace kriostor {
namespace {

constexpr int least_printed_lines = 6;

/// The smallest number above `floor` that no other vet invoice has, whatever its year.
QString free_number_above(Tables& tables, const Row& invoice, int floor) {
    // The invoice itself is left out, so its own number counts as free. With 1, 2 and 4 taken,
    // floor 0 gives 3 and floor 3 gives 5.
    QSet<int> taken;
    for (const Row& other : tables[NAKLV]) {
        if (other.recno() != invoice.recno()) taken.insert(number_of(other, NAKLV.nom));
    }
    int number = floor + 1;
    while (taken.contains(number)) ++number;
    return QString::number(number);
}

bool has_semen_twin(Session& session, const Row& invoice) {
    return session.settings.pnak && std::ranges::any_of(session.tables[NAKLS], [&](const Row& semen) {
               return semen[NAKLS.dat].year() == invoice[NAKLV.dat].year() &&
                      number_of(semen, NAKLS.snom) == number_of(invoice, NAKLV.nom);
           });
}

}  // namespace

QString next_vet_number(Session& session, const Row& invoice) {
    Tables& tables = session.tables;
    const Row vetx = tables[VETX].first();
    const int next = next_of_year(tables[NAKLV], NAKLV.nom, invoice);
    // Joint numbering must pass both tables: if NAKLV would give 12 and the year's highest in
    // NAKLS is 15, the number is 16; if that highest is 9, it stays 12.
    if (session.settings.pnak) {
        return QString::number(
            std::max(next, highest_of_year(tables[NAKLS], NAKLS.snom, invoice[NAKLV.dat].year()) + 1));
    }
    // `new_nom` wins over `min_nom`, which fills the lowest gap instead of continuing the year.
    if (vetx[VETX.new_nom]) return QString::number(next);
    return vetx[VETX.min_nom] ? free_number_above(tables, invoice, 0) : QString();
}

void check_vet_number(Tables& tables, Row& invoice) {
    invoice.set(NAKLV.nom, invoice[NAKLV.nom].trimmed());
    // Trimming comes first so that a number of blanks counts as empty and is left alone. If 15 and
    // 16 are taken, a typed 15 becomes 17, provided no invoice of any year has that.
    if (invoice[NAKLV.nom].isEmpty() || !is_number_taken(tables[NAKLV], NAKLV.nom, invoice)) return;
    invoice.set(NAKLV.nom, free_number_above(tables, invoice, number_of(invoice, NAKLV.nom)));
}

void price_vet_lines(Tables& tables, const Row& invoice, WorkTable& lines) {
    for (Row& line : lines) {
        // Marked lines keep their old price and amount, as the total takes in live lines alone.
        if (line[LINE_COPY.marked]) continue;
        line.set(NAKLD.cena, cina_vet(tables, invoice[NAKLV.pkt], line[NAKLD.mat], invoice[NAKLV.dat]));
        line.set(NAKLD.vsum, line[NAKLD.kol] * line[NAKLD.cena]);
    }
}

void total_vet_invoice(const Settings& settings, Row& invoice, const WorkTable& lines) {
    const Decimal razom = total(live_lines(lines), NAKLD.vsum);
    // Transport is a percentage of the goods total: 1000 at 3 percent gives 30, and `no_trans`
    // makes it 0.
    const Decimal transport = invoice[NAKLV.no_trans] ? 0 : percent_of(razom, settings.ppr_trans);
    const Charges charges = charges_on(razom, transport, 0, settings.ppr_pdv);
    invoice.set(NAKLV.razom, razom).set(NAKLV.trans, charges.trans);
    invoice.set(NAKLV.pdv, charges.pdv).set(NAKLV.sum, charges.sum());
}

Decimal charged_amount_of(const Table& lines, const Row& invoice, const QString& mat) {
    const auto all = lines.find_all({{NAKLD.naklv, invoice[NAKLV.naklv]}});
    const Decimal good = total(lines.find_all({{NAKLD.naklv, invoice[NAKLV.naklv]}, {NAKLD.mat, mat}}), NAKLD.vsum);
    if (good == 0) return 0;
    // The rest of the invoice stands as a second amount, so that the good gets only its part of
    // the stored charges. If the good makes 100 of 300, the amounts are 100 and 200, and front()
    // is the good's share.
    const std::array amounts = {good, total(all, NAKLD.vsum) - good};
    return spread({invoice[NAKLV.razom], invoice[NAKLV.trans], 0, invoice[NAKLV.pdv]}, amounts).front().sum();
}

void save_vet_invoice(Transaction& change, Session& session, Row& invoice, const WorkTable& lines,
                      bool number_is_drawn) {
    if (number_is_drawn && (is_number_taken(change[NAKLV], NAKLV.nom, invoice) || has_semen_twin(session, invoice))) {
        // When no number can be drawn the old one stays, and check_vet_number below still replaces
        // it if it is taken.
        if (const QString next = next_vet_number(session, invoice); !next.isEmpty()) invoice.set(NAKLV.nom, next);
    }
    if (has_new_number(invoice, NAKLV.nom)) check_vet_number(session.tables, invoice);
    save_vet_document(change, vet_invoices, invoice, lines);
}

Report vet_invoice_report(Session& session, const Row& invoice, int copies) {
    return {
        .layout = session.settings.is_jh ? "NAKLV_JH" : "NAKLV",
        .rows = paper_lines("tNAKLD", vet_lines(session.tables, vet_invoices, invoice), least_printed_lines, copies),
        .more_tables = {paper_head(session.tables, "tNAKLV", invoice)},
    };
}

}  // namespace kriostor
