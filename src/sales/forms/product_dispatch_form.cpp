/*
 * Builds the window for entering the dispatch of a product and keeps its product code tied to PR.
 * A code reaches the record through take_product, either typed by the user or, once the date is
 * entered, taken from the default in NAKLPX. The unit, the posting code and the state of their
 * controls are then read through product_row, which looks the product up afresh at each call. Two
 * controls write outside the dispatch: one stores the default in NAKLPX, the other the posting
 * code in PR.
 */
#include "sales/forms/product_dispatch_form.h"

#include <QComboBox>

#include "foundation/lookup.h"
#include "platform/text/strings.h"
#include "sales/forms/day_invoice_form.h"

namespace kriostor {
namespace {

/// A missing NAKLPX starts with the product of the lowest code.
Options product_options(Tables& tables) {
    // Asked before the Options are made, so that it tells whether the table was there beforehand.
    // A stored default is returned as it is.
    const bool existed = tables.exists(NAKLPX);
    const Options naklpx(tables, NAKLPX);
    if (existed) return naklpx;
    std::vector<Row> products = tables[PR].rows();
    sort_rows(products, {PR.pr});
    naklpx.set(NAKLPX.pr, products.empty() ? QString() : products.front()[PR.pr]);
    return naklpx;
}

}  // namespace

ProdForm::ProdForm(Desktop& desktop)
    : DocumentForm(desktop, "Відправка продукції", NAKLP),
      naklpx_(product_options(tables)),
      point_(*this, desktop, {.previous_tip = previous_point_tip}),
      kol_(field("Кількість", NAKLP.kol)) {
    require({NAKLP.pkt, NAKLP.pr, NAKLP.sum});
    Box& date = date_field("Дата", NAKLP.dat).on_enter([this] { date_entered(); });
    start_in(date);
    set_body("Відправка продукції",
             {row({date, field("Номер ", NAKLP.nom)}), point_.panel("Замовник", "Господарство"), product(),
              row({kol_, spring(), field("Ціна, грн", NAKLP.cena), field("ПДВ, грн", NAKLP.pdv),
                   field("Сума, грн", NAKLP.sum).bold()})},
             {search_button(search::f_prod)});
}

Item ProdForm::product() {
    Cb& list = lookup("Назва товару чи послуги", NAKLP.pr, PR).skip_tab();
    list.width(34);
    // A known code moves the focus on to the quantity. An unknown one leaves the record without a
    // product, so the list is opened for a choice.
    const auto code_left = [this, &list] {
        if (take_product(record[NAKLP.pr])) return kol_.focus();
        list.focus();
        static_cast<QComboBox*>(list.widget())->showPopup();
    };
    // The posting code belongs to the product, so the directory takes it at once, whatever becomes of the dispatch.
    const Binding posting(
        PR.sh, [this] { return Value(product_row()[PR.sh]); },
        [this](const Value& sh) {
            Row product = product_row();
            // Without a product there is no row to save to, and an equal code needs no save.
            if (!product || product[PR.sh] == sh) return;
            try {
                tables.save(product.set(PR.sh, sh));
            } catch (const Error& error) {
                // The failure is reported here and goes no further, so the entry of the dispatch
                // can continue.
                report_failure(error);
            }
        });
    return group("Продукція",
                 {
                     row({field("Код", NAKLP.pr).code().on_leave(code_left), list,
                          button("...", [this] { naklpx_.set(NAKLPX.pr, record[NAKLP.pr]); })
                              .tip("Встановити значенням по замовчуванню")
                              .when(When::always)
                              .skip_tab()
                              .enabled_when([this] { return bool(product_row()); })}),
                     row({shown("Од. виміру", [this] { return product_row()[PR.sht]; }).width(10),
                          field("Проводка", posting).skip_tab().enabled_when([this] { return bool(product_row()); })}),
                 });
}

Row ProdForm::product_row() const {
    return entry_of(tables, PR, record[NAKLP.pr]);
}

bool ProdForm::take_product(const QString& typed) {
    // The number is aligned to the width of PR.pr first, because the lookup needs the code in its
    // stored form.
    const Row product = entry_of(tables, PR, right_aligned(number_in(typed), PR.pr.width));
    record.set(NAKLP.pr, product[PR.pr]);
    return bool(product);
}

void ProdForm::date_entered() {
    // Both defaults fill empty fields only, so entering the date of a filled dispatch changes
    // nothing.
    if (record[NAKLP.dat].isNull()) record.set(NAKLP.dat, dat0(*this));
    if (record[NAKLP.pr].isEmpty()) take_product(naklpx_[NAKLPX.pr]);
}

}  // namespace kriostor
