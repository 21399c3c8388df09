/*
 * Runs the vet invoice window from numbering and pricing to totals and printing. Leaving the date,
 * taking a point and coming back from the contract all lead to date_left, which fills in a missing
 * number, prices existing lines again and takes the latest contract. Whatever changes lines or
 * prices ends in rozr, so the totals in the record follow them.
 */
#include "vet/forms/vet_invoice_form.h"

#include "directories/customer.h"
#include "vet/vet_invoice.h"

namespace kriostor {

VetForm::VetForm(Desktop& desktop)
    : VetDocumentForm(desktop, "Веттовари", vet_invoices, Money::shown),
      vetx_(tables, VETX, {VETX.new_nom}),
      point_(*this, desktop, {.taken = [this] { point_taken(); }, .previous_tip = previous_point_tip}),
      contract_(*this) {
    require({NAKLV.pkt});
    Button& prices = button("Ціни", [this] { reprice(); }).tip("Оновити ціни").when(When::editing).skip_tab();
    set_body(
        "Накладна на відправку веттоварів",
        {
            head(),
            point_.panel("Замовник"),
            attorney_panel(*this, [this] { go_to_lines(); }),
            row({column({grdNAKL.lines(6), row({new_lines_button(), prices, gap(), contract_.line()})}), totals()}),
        },
        tools());
}

Item VetForm::head() {
    // With the option on, a new invoice takes the point of the one shown before. A point already
    // entered is not replaced.
    const auto repeat_point = [this] {
        if (vetx_[VETX.double_] && record[NAKLV.pkt].isEmpty()) record.set(NAKLV.pkt, previous()[NAKLV.pkt]);
    };
    return row({
        date_box(repeat_point).on_leave([this] { date_left(); }),
        field("Номер накладної", NAKLV.nom).on_leave([this] { check_vet_number(tables, record); }),
        spring(),
        numbering_box("Max", VETX.new_nom, VETX.min_nom).tip("Новий номер: по найбільшому значенню"),
        numbering_box("Min", VETX.min_nom, VETX.new_nom).tip("Найменший вільний номер"),
        check_box("Дубль", option(vetx_, VETX.double_))
            .when(When::browsing)
            .tip("Нова накладна виписується на підприємство, що й поточна накладна"),
    });
}

// Switching one numbering option on clears the other, so a click never leaves both set; switching
// it off leaves both off. The fields are captured by value because the handler outlives this call.
CheckBox& VetForm::numbering_box(const QString& caption, const FlagField& own, const FlagField& other) {
    return check_box(caption, option(vetx_, own))
        .when(When::browsing)
        .visible_when([this] { return !session.settings.pnak; })
        .on_change([this, own, other] {
            if (vetx_[own]) vetx_.set(other, false);
        });
}

Item VetForm::totals() {
    // This sum is computed for display: 1000 for goods and 50 for transport show as 1050, while
    // NAKLV.razom stays 1000.
    const auto with_transport = [this] { return Value(record[NAKLV.razom] + record[NAKLV.trans]); };
    return column({
        shown("Сума, грн", NAKLV.razom),
        row({shown("Транспотрні, грн", NAKLV.trans),
             check_box("Х", NAKLV.no_trans)
                 .tip("Не нараховувати транспортні витрати")
                 .visible_when([this] { return session.settings.ppr_trans != 0; })
                 .on_change([this] { rozr(); })}),
        shown("Разом, грн", Binding(NAKLV.razom, with_transport)),
        shown("ПДВ, грн", NAKLV.pdv),
        shown("Всього, грн", NAKLV.sum).bold(),
    });
}

Items VetForm::tools() {
    // One setting decides how the invoice goes out: it shows the consolidated button, and its
    // opposite is passed to the print buttons.
    const auto consolidated = [this] { return session.settings.ppnakl_zved; };
    return {
        search_button(search::f_vet),
        copies_field("Кількість копій", vetx_, VETX.s1),
        print_buttons([this] { return vet_invoice_report(session, record, vetx_[VETX.s1]); }, {},
                      std::not_fn(consolidated)),
        gap(),
        record_button("Вид. звед.", [this] { desktop.commands.run(cmd::v_nakl_for, hand_over()); })
            .tip("Видача видаткової накладної зведеної")
            .visible_when(consolidated),
        record_button("Податкова", [this] { desktop.commands.run(cmd::p_nakl_for, hand_over()); })
            .tip("Видача податкової накладної")
            .hot_key(Qt::Key_N),
    };
}

// Safe to repeat within an edit as far as the number goes, because one already present is kept.
// Prices depend on the date and the point, so existing lines are priced anew.
void VetForm::date_left() {
    if (record[NAKLV.nom].isEmpty()) {
        drawn_number_ = next_vet_number(session, record);
        record.set(NAKLV.nom, *drawn_number_);
    }
    if (!lines.empty()) reprice();
    take_latest_contract(tables, record);
}

void VetForm::point_taken() {
    date_left();
    // The jump to the lines is made only for a point that was picked.
    if (point_.was_picked()) go_to_lines();
}

void VetForm::reprice() {
    // Prices must be set before rozr adds them up.
    price_vet_lines(tables, record, lines);
    rozr();
}

void VetForm::rozr() {
    total_vet_invoice(session.settings, record, lines);
}

void VetForm::activated() {
    VetDocumentForm::activated();
    // The contract may have changed while its window was open, so the values that depend on it are
    // taken again.
    if (contract_.is_back()) date_left();
}

void VetForm::write(Transaction& change) {
    // The last argument tells whether the drawn number was kept: drawn "105" and saved as "105"
    // gives true, retyped as "107" gives false. When no number was drawn, the empty optional
    // equals no text, so it is false too.
    save_vet_invoice(change, session, record, lines, drawn_number_ == record[NAKLV.nom]);
}

}  // namespace kriostor
