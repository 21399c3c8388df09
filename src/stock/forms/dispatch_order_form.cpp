/*
 * Builds the window in which a dispatch order is entered, priced, printed and handed over to the
 * invoice commands. The handlers on the fields all work on the shared `record`: leaving the date
 * gives the number, taking a point or a bull prices the order, and the dose chooser brings doses
 * and packaging. The options in `ordx_` supply defaults for a new order and the number of copies.
 * Prices are recalculated only through price_order(), totals after a typed price through
 * total_order().
 */
#include "stock/forms/dispatch_order_form.h"

#include "foundation/lookup.h"
#include "stock/forms/dose_chooser.h"

namespace kriostor {

// `cena_` is a reference, so its box has to exist before the body is built; doses() then places it
// and pick_doses() moves the focus to it.
OrdForm::OrdForm(Desktop& desktop)
    : DocumentForm(desktop, "Ордер", ORD),
      ordx_(tables, ORDX, {ORDX.new_nom, ORDX.cop_smt}),
      point_(*this, desktop,
             {.taken = [this] { point_taken(); },
              .previous_tip = "Вибрати господарство, що було виведене на екран перед вводом нового ордеру"}),
      bull_(*this, desktop, [this](const Row& before) { bull_taken(before); }),
      cena_(field("Ціна, грн", ORD.cena)) {
    require({ORD.pkt, ORD.doz});
    set_body("Ордер на відправку сперми", {head(), point_.panel("Замовник"), bull_.panel(), row({doses(), quality()})},
             tools());
}

Item OrdForm::head() {
    Box& date = date_field("Дата", ORD.dat).on_enter([this] { date_entered(); }).on_leave([this] { date_left(); });
    start_in(date);
    return row({
        date,
        field("Номер ордеру", ORD.nord).code().on_leave([this] { check_order_number(tables, record); }),
        field("Вид ордеру", ORD.vidord).check([this] { return check_kind(); }),
        shown(
            {}, [this] { return order_kind(record[ORD.vidord]); }, 22),
        check_box("Авто. номер", option(ordx_, ORDX.new_nom)).when(When::browsing),
        check_box("Дубль", option(ordx_, ORDX.double_))
            .when(When::browsing)
            .tip("Новий ордер виписується на підприємство, що й поточний ордер"),
    });
}

Item OrdForm::doses() {
    return group("Кількість і вартість",
                 {
                     row({with_picker(shown("Дози", ORD.doz).bold(), [this] { pick_doses(record); }),
                          shown("Фасовка", [this] { return name_of(tables, FAS, record[ORD.fas]); })}),
                     row({cena_.skip_tab().on_leave([this] { total_order(session.settings, record); }), spring(),
                          shown("Сума, грн", ORD.razom)}),
                     row({shown("ПДВ, грн", ORD.pdv), spring(), shown("Разом, грн", ORD.sum).bold()}),
                 });
}

Item OrdForm::quality() {
    return group("Якість сперми",
                 {
                     row({field("Дата взяття", ORD.datv), field("Виживаємість", ORD.life)}),
                     row({label("Оц.розб.сперми перед відпр."), field({}, ORD.ocenv), field("Бал", ORD.bal)}),
                     check_box("ND", ORD.no_dot).tip("Не враховувати цей ордер при розрахунку відомостей на дотації"),
                 });
}

Items OrdForm::tools() {
    // The hand-over is built at the click and not with the button, so the command gets the point
    // and date that the order has at that moment.
    const auto hand_over_button = [this](const QString& caption, Command<void(const HandOver&)> command) -> Button& {
        return record_button(caption, [this, command] { desktop.commands.run(command, hand_over()); });
    };
    // One setting asked in opposite senses: the plain and the consolidated note never have their
    // buttons visible together.
    const auto consolidated = [this] { return session.settings.ppnakl_zved; };
    return {
        search_button(search::f_ord, "Пошук - F3"),
        copies_field("К-ть екземплярів", ordx_, ORDX.s1),
        check_box({}, option(ordx_, ORDX.cop_smt))
            .when(When::browsing)
            .tip("Ставити кількість копій для ПС-2, для інших 3"),
        print_buttons([this] { return report(); }, {.preview = "Попередній перегляд ордера"}),
        gap(),
        hand_over_button("Накл", cmd::nakls_for).hot_key(Qt::Key_Y).visible_when(std::not_fn(consolidated)),
        hand_over_button("Вид. звед.", cmd::v_nakl_for)
            .tip("Видача видаткової накладної зведеної")
            .visible_when(consolidated),
        hand_over_button("Податкова", cmd::p_nakl_for).tip("Видача податкової накладної").hot_key(Qt::Key_N),
    };
}

void OrdForm::date_entered() {
    // Only an order without a date gets the previous date and the four remembered values, so
    // coming back to the field overwrites nothing.
    if (record[ORD.dat].isNull()) {
        record.set(ORD.dat, previous()[ORD.dat]);
        for (const FieldName name : {"life", "bal", "ocenv", "vidord"}) record.set(name, ordx_.row()[name]);
    }
    // The point is repeated only while it is empty; one that has been chosen stays.
    if (ordx_[ORDX.double_] && record[ORD.pkt].isEmpty()) point_.confirm(previous()[ORD.pkt]);
}

void OrdForm::date_left() {
    number_order(tables, record);
    reprice();
}

bool OrdForm::check_kind() {
    // A kind is valid if order_kind() has a name for it. The message states the range on its own,
    // so a new kind has to be added in both places.
    const bool is_known = !order_kind(record[ORD.vidord]).isEmpty();
    if (!is_known) dialogs.warn("Значення може бути від 1 до 3-х");
    return is_known;
}

void OrdForm::point_taken() {
    // std::exchange stores the new point and returns the old one. With 12 remembered, taking 12
    // again keeps a typed price, while taking 15 reprices the order and remembers 15.
    if (std::exchange(priced_point_, record[ORD.pkt]) != record[ORD.pkt]) reprice();
    set_copies_by_sector();
}

void OrdForm::bull_taken(const Row& before) {
    // The price for the new bull is set first; if the chooser then puts the document back to
    // `before`, the earlier price returns with it.
    price_order(session, record);
    pick_doses(before);
}

void OrdForm::pick_doses(const Row& before) {
    if (record[ORD.bull].isEmpty() || !choose_doses(desktop, record, before)) return;
    price_order(session, record);
    cena_.focus();
}

void OrdForm::reprice() {
    // A change of date or point renews a price that is there but never brings the first one: 0
    // stays 0 until a bull or doses are taken or a price is typed.
    if (record[ORD.cena] != 0) price_order(session, record);
}

void OrdForm::set_copies_by_sector() {
    const Place place = point_.place();
    // Without a farm the last number of copies stays, and with the option off the user's own
    // number is not touched.
    if (place.farm && ordx_[ORDX.cop_smt]) ordx_.set(ORDX.s1, place.is_private_sector() ? 2 : 3);
}

std::optional<Report> OrdForm::report() {
    Report made = order_report(tables, orders_printed_with(tables, record), record[ORD.znpr_o] != 0, ordx_[ORDX.s1]);
    // A report without rows is not passed on; the user is told what may be lacking in the
    // directories.
    if (!made.rows.empty()) return made;
    dialogs.stop(
        "Ордер неможливо надрукувати: у довідниках немає його пункту, фасовки, бугая або породи, класу чи оцінки бугая.");
    return {};
}

}  // namespace kriostor
