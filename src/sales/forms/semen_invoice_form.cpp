/*
 * Shows the semen invoice and links the window to the calculations of semen_invoice.h. The base
 * form drives it through the overrides: serve finds or starts the invoice for a hand-over,
 * recompute totals it from its orders, store saves it together with the orders' shares, and
 * committed refreshes the window of orders.
 */
#include "sales/forms/semen_invoice_form.h"

#include "sales/semen_invoice.h"
#include "stock/forms/dispatch_order_form.h"

namespace kriostor {

NaklsForm::NaklsForm(Desktop& desktop)
    : DayInvoiceForm(desktop, "Видаткова накладна на відправку сперми", NAKLS, semen_numbering, previous_point_tip),
      naklsx_(tables, NAKLSX) {
    require({NAKLS.pkt});
    set_body("Накладна на відправку сперми",
             {row({date_box(), number_box().code(), gap(), contract.line()}), point.panel("Замовник"),
              attorney_panel(*this), totals()},
             tools());
}

Item NaklsForm::totals() {
    // The total before discount is passed back unchanged, so a new percentage reworks the
    // discount, VAT and final sum without reading the orders again.
    const auto discount_left = [this] { total_semen_invoice(session.settings, record, record[NAKLS.razom]); };
    return group("Вартість",
                 {row({
                     shown("Разом, грн", NAKLS.razom).width(10),
                     field("Знижка, %", NAKLS.znpr).tip("Від 0 до 9.99").on_leave(discount_left),
                     field("Знижка, грн", NAKLS.znyzh).width(9).enabled_when([this] { return record[NAKLS.znpr] > 0; }),
                     spring(),
                     shown("ПДВ, грн", NAKLS.pdv).width(10),
                     shown("Всього, грн", NAKLS.sum).bold(),
                 })});
}

Items NaklsForm::tools() {
    return {
        search_button(search::f_nakls),
        copies_field("Кількість копій", naklsx_, NAKLSX.s1),
        print_buttons([this] { return semen_invoice_report(session, rz(), naklsx_[NAKLSX.s1]); },
                      {.preview = "Попередній перегляд накладної на відправку сперми"}),
        record_button("  Друк ВСІХ Ордерів", [this] { preview_orders(); })
            .tip("Друк ВСІХ ордерів, що входять до даної накладної"),
    };
}

void NaklsForm::preview_orders() {
    Report report = invoiced_orders_report(tables, record, naklsx_[NAKLSX.s1]);
    // An empty report gets a message instead of a blank preview.
    if (report.rows.empty()) return dialogs.inform("До цієї накладної не входить жоден ордер, який можна надрукувати.");
    desktop.preview(std::move(report));
}

void NaklsForm::serve(const HandOver& from) {
    // The first invoice found for this customer and day is shown and brought up to date by rz; a
    // new one is started only when there is none.
    const std::vector<Row> found = documents_of(tables, NAKLS, {from.pkt, from.dat}, Customers::invoice);
    if (found.empty()) return start_for(from);
    go_to(found.front().recno());
    rz();
}

bool NaklsForm::recompute(Transaction&, Row& invoice) {
    recompute_semen_invoice(session, invoice);
    return true;
}

void NaklsForm::store(Transaction& change, Row& invoice) {
    save_semen_invoice(change, session.settings, invoice);
}

void NaklsForm::committed() {
    // Saving an invoice can rewrite the discount, VAT and sum of its orders, so a window that
    // already shows orders has to read them again.
    if (OrdForm* orders = desktop.opened<OrdForm>()) orders->act([orders] { orders->reload(); });
}

}  // namespace kriostor
