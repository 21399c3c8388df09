/*
 * Totals a semen invoice from the orders it covers, spreads the result back over them, and prints
 * it. The orders are not linked by a key: covered_orders finds them by customer and day at each
 * step. Recomputing sums them through the merged lines of invoice_lines, while saving reads the
 * orders themselves and compares their total with that of the invoice. The numbering functions are
 * handed to the form through semen_numbering.
 */
#include "sales/semen_invoice.h"

#include "directories/customer.h"
#include "foundation/charges.h"
#include "foundation/numbering.h"
#include "stock/dispatch_order.h"

namespace kriostor {
namespace {

/// The short layouts hold this many lines, and are filled up to it.
constexpr int short_paper_lines = 5;

int highest_vet_number(Session& session, const Row& invoice) {
    // With pnak set, numbers also have to stay clear of those in NAKLV for the same year. Without
    // it, 0 leaves them out of account.
    return session.settings.pnak ? highest_of_year(session.tables[NAKLV], NAKLV.nom, invoice[NAKLS.dat].year()) : 0;
}

int next_number(Session& session, const Row& invoice) {
    // The larger candidate wins: if NAKLS would go on with 12 but NAKLV has reached 15, the next
    // number is 16.
    return std::max(next_of_year(session.tables[NAKLS], NAKLS.snom, invoice), highest_vet_number(session, invoice) + 1);
}

bool number_clashes(Session& session, const Row& invoice, bool drawn) {
    // The comparison with NAKLV applies to a drawn number only. If 14 was drawn and NAKLV has
    // since reached 15, it clashes; a number not drawn is checked against NAKLS alone.
    return is_number_taken(session.tables[NAKLS], NAKLS.snom, invoice) ||
           (drawn && highest_vet_number(session, invoice) >= number_of(invoice, NAKLS.snom));
}

std::vector<Row> covered_orders(Tables& tables, const Row& invoice) {
    return documents_of(tables, ORD, day_of(invoice), Customers::invoice);
}

/// One line per bull, packaging and price.
WorkTable invoice_lines(Tables& tables, const Row& invoice) {
    const std::vector<SortKey> keys = {ORD.klich, ORD.nom, ORD.fas, ORD.cena};
    const Table packagings = tables[FAS];
    std::vector<Row> orders = covered_orders(tables, invoice);
    // Sorting by the same keys that decide a merge puts matching orders side by side, so each
    // order need only be compared with the last line.
    sort_rows(orders, keys);

    WorkTable lines("oNAKLS", {ORD.nord, ORD.klich, ORD.nom, ORD.fas, FAS.fasname, FAS.fas_sn, ORD.doz, ORD.cena,
                               ORD.razom, ORD.pdv, ORD.sum});
    for (const Row& order : orders) {
        const Row packaging = packagings.find(FAS.fas, order[ORD.fas]);
        // An order whose packaging is not in FAS gets no line, and so adds nothing to the total
        // that recompute_semen_invoice takes from the lines.
        if (!packaging) continue;
        const auto agrees = [&](const SortKey& key) { return lines.rows.back()[key.name] == order[key.name]; };
        if (lines.empty() || !std::ranges::all_of(keys, agrees)) {
            lines.append_copy(order).copy_from(packaging);
            continue;
        }
        // Only the doses and amounts add up. The other fields, the order number among them, stay
        // those of the first order: 10 and 15 doses at one price become one line of 25.
        for (const FieldName name : {"doz", "razom", "pdv", "sum"}) lines.rows.back().add(name, order[name].number());
    }
    return lines;
}

QString layout_for(const Settings& settings, int lines) {
    if (settings.is_qoz) return "NAKLS2S";
    // Five lines still fit the short layout; the sixth calls for the long one.
    if (lines > short_paper_lines) return settings.is_jh ? "NAKLS2_JH" : "NAKLS2";
    return settings.is_jh ? "NAKLS_JH" : "NAKLS";
}

/// An invoice without a contract is printed with that of another invoice of its scope and day.
Row with_contract(Tables& tables, Row invoice) {
    for (const Row& other : documents_of(tables, NAKLS, day_of(invoice), Customers::invoice)) {
        // The first contract found wins, because the date it sets makes the later rounds skip. The
        // invoice is passed by value, so the loan shows on paper and not in the stored row.
        if (!invoice[NAKLS.dogd].isNull() || other[NAKLS.dogd].isNull()) continue;
        invoice.set(NAKLS.dogt, other[NAKLS.dogt]).set(NAKLS.dogd, other[NAKLS.dogd]);
    }
    return invoice;
}

}  // namespace

const Numbering semen_numbering{NAKLS.snom, next_number, number_clashes};

void total_semen_invoice(const Settings& settings, Row& invoice, Decimal razom) {
    // The 0 is transport, which this invoice does not charge.
    const Charges charges = charges_on(razom, 0, invoice[NAKLS.znpr], settings.ppr_pdv);
    invoice.set(NAKLS.razom, razom).set(NAKLS.znyzh, charges.znyzh);
    invoice.set(NAKLS.pdv, charges.pdv).set(NAKLS.sum, charges.sum());
}

void recompute_semen_invoice(Session& session, Row& invoice) {
    total_semen_invoice(session.settings, invoice, total(invoice_lines(session.tables, invoice), ORD.razom));
}

void save_semen_invoice(Transaction& change, const Settings& settings, Row& invoice) {
    const std::vector<Row> orders = covered_orders(change.tables(), invoice);
    const Decimal razom = total(orders, ORD.razom);
    std::vector<Decimal> amounts;
    for (const Row& order : orders) amounts.push_back(order[ORD.razom]);
    // The orders take their shares of the invoice's own discount and VAT, so that they, and every report over them,
    // add up to the invoice. Orders that the invoice does not total are charged each as if alone.
    const bool totalled = razom == invoice[NAKLS.razom] && razom != 0;
    const std::vector<Charges> shares = spread({razom, 0, invoice[NAKLS.znyzh], invoice[NAKLS.pdv]}, amounts);
    for (size_t line = 0; line < orders.size(); ++line) {
        const Row& order = orders[line];
        const Charges charges =
            totalled ? shares[line] : charges_on(order[ORD.razom], 0, invoice[NAKLS.znpr], settings.ppr_pdv);
        // With no discount on either side, an order outside the total keeps the amounts it has.
        if (!totalled && invoice[NAKLS.znyzh] == 0 && order[ORD.znpr_o] == 0) continue;
        // Orders that already carry these charges are not written again.
        if (order[ORD.znpr_o] == invoice[NAKLS.znpr] && order[ORD.znyzh_o] == charges.znyzh &&
            order[ORD.pdv] == charges.pdv && order[ORD.sum] == charges.sum()) {
            continue;
        }
        change.update(order, {{ORD.znpr_o, invoice[NAKLS.znpr]},
                              {ORD.znyzh_o, charges.znyzh},
                              {ORD.pdv, charges.pdv},
                              {ORD.sum, charges.sum()}});
    }
    change.save(invoice);
}

Report semen_invoice_report(Session& session, const Row& invoice, int copies) {
    const WorkTable lines = invoice_lines(session.tables, invoice);
    return {
        .layout = layout_for(session.settings, lines.size()),
        .rows = paper_lines("oNAKLS", lines, short_paper_lines, copies),
        .more_tables = {paper_head(session.tables, "tNAKLS", with_contract(session.tables, invoice))},
    };
}

Report invoiced_orders_report(Tables& tables, const Row& invoice, int copies) {
    // The discount flag depends on the percentage in the invoice, not on those in the orders.
    Report report = order_report(tables, covered_orders(tables, invoice), invoice[NAKLS.znpr] != 0, copies);
    report.rows.sort({ORD.nord});
    return report;
}

}  // namespace kriostor
