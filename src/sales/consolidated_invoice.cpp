/*
 * Finds, fills and prints the invoice that gathers a customer's semen orders (`ORD`) and vet-goods
 * invoices (`NAKLV`) of one day. Recomputing and printing both collect their documents through
 * `documents_of` with `Customers::invoice`, so the totals and the printed lines rest on the same
 * scope. `recompute_consolidated_invoice` changes just the row it is given, and storing that row
 * is left to the caller. The source documents are read and not written.
 */
#include "sales/consolidated_invoice.h"

#include "directories/customer.h"
#include "foundation/charges.h"
#include "foundation/numbering.h"

namespace kriostor {
namespace {

constexpr int short_paper_lines = 6;

int next_number(Session& session, const Row& invoice) {
    return next_of_year(session.tables[V_NAKL], V_NAKL.pnom, invoice);
}

bool number_clashes(Session& session, const Row& invoice, bool drawn) {
    return drawn && is_number_taken(session.tables[V_NAKL], V_NAKL.pnom, invoice);
}

// Matches the exact point and date, without widening to the farm as `documents_of` may do.
FieldValues key_of(const CustomerDay& day) {
    return {{V_NAKL.dat, day.dat}, {V_NAKL.pkt, day.pkt}};
}

}  // namespace

const Numbering consolidated_numbering{V_NAKL.pnom, next_number, number_clashes};

TableRef consolidated_invoices(Tables& tables) {
    Transaction change(tables);
    if (tables.exists(V_NAKL)) return V_NAKL;
    tables.exists(F_NAKL) ? change.copy(F_NAKL, V_NAKL) : change.create(V_NAKL);
    // A table copied from `F_NAKL` may lack columns that `V_NAKL` declares, so they are added
    // before the commit.
    for (const Column& column : V_NAKL.definition.columns()) {
        if (!change[V_NAKL].has(column)) change.set_column(V_NAKL, column);
    }
    change.commit();
    return V_NAKL;
}

Row find_consolidated_invoice(Tables& tables, const CustomerDay& day) {
    if (const Row own = tables[V_NAKL].find(key_of(day))) return own;
    // `documents_of` sorts by record number, so `front()` is the earliest stored invoice when
    // several points of the farm have one.
    const std::vector<Row> found = documents_of(tables, V_NAKL, day, Customers::invoice);
    return found.empty() ? Row() : found.front();
}

bool was_sent_anything(Tables& tables, const CustomerDay& day) {
    return tables[ORD].find(key_of(day)) || tables[NAKLV].find(key_of(day));
}

Row twin_of(Tables& tables, const Row& invoice) {
    for (const Row& other : tables[V_NAKL].find_all(key_of(day_of(invoice)))) {
        // The record number tells the invoice from its twin, since both match the same key.
        if (other.recno() != invoice.recno()) return other;
    }
    return {};
}

void take_earliest_contract(Tables& tables, Row& invoice) {
    if (!invoice[V_NAKL.dogd].isNull()) return;
    const std::vector<Row> contracts = contracts_in_force(tables, invoice);
    if (!contracts.empty()) set_contract(invoice, contracts.front());
}

bool recompute_consolidated_invoice(Session& session, Row& invoice) {
    const std::vector<Row> orders = documents_of(session.tables, ORD, day_of(invoice), Customers::invoice);
    const std::vector<Row> vet = documents_of(session.tables, NAKLV, day_of(invoice), Customers::invoice);
    if (orders.empty() && vet.empty()) return false;

    // Sums by field name, so the field must exist under that name in both `ORD` and `NAKLV`.
    const auto of_both = [&](FieldName name) { return total(orders, name) + total(vet, name); };
    // An installation's table may keep any of the customer's requisites.
    place_of(session.tables, invoice[V_NAKL.pkt]).copy_to(invoice);
    // Set after the customer's requisites are copied in, so the computed figures are the ones that
    // stay. Orders of 100 and 150 with a vet-goods invoice of 50 give `ssum` 250, `vsum` 50 and
    // `razom` 300.
    invoice.set(V_NAKL.ssum, total(orders, ORD.razom)).set(V_NAKL.vsum, total(vet, NAKLV.razom));
    invoice.set(V_NAKL.razom, of_both(V_NAKL.razom)).set(V_NAKL.trans, total(vet, NAKLV.trans));
    // With the setting on, VAT is worked out once on the combined amounts at the fixed rate.
    // Otherwise the VAT and totals already in the documents are added up, which can give a
    // different figure.
    if (session.settings.ppnakl_zved) {
        const Charges charges = charges_on(invoice[V_NAKL.razom], invoice[V_NAKL.trans], 0, consolidated_vat);
        invoice.set(V_NAKL.pdv, charges.pdv).set(V_NAKL.sum, charges.sum());
    } else {
        invoice.set(V_NAKL.pdv, of_both(V_NAKL.pdv)).set(V_NAKL.sum, of_both(V_NAKL.sum));
    }
    return true;
}

Report consolidated_invoice_report(Tables& tables, const Row& invoice, const Row& vnaklx, bool for_preview) {
    WorkTable lines(aNAKL);
    for (const Row& order : documents_of(tables, ORD, day_of(invoice), Customers::invoice)) {
        add_order_line(tables, lines, order);
    }
    add_vet_lines(tables, lines, documents_of(tables, NAKLV, day_of(invoice), Customers::invoice), "Накл №");
    // The line count is taken before padding and copies. Six lines keep `V_NAKL`, and a seventh
    // turns a preview to `V_NAKL7`.
    return {
        .layout = for_preview && lines.size() > short_paper_lines ? "V_NAKL7" : "V_NAKL",
        .rows = numbered_copies("aNAKLV", lines, vnaklx),
        .more_tables = {paper_head(tables, "tNAKLVS", invoice)},
    };
}

}  // namespace kriostor
