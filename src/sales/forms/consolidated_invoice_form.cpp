/*
 * Puts the consolidated invoice on screen and connects it to the shared flow of `DayInvoiceForm`.
 * A document handed over arrives in `serve`, which shows the existing invoice or starts a new one.
 * While editing, `point_taken` vets the point and `date_left` fills in the number and contract.
 * Printing goes through `report`, where `rz` calls back into `recompute` before the paper is
 * built.
 */
#include "sales/forms/consolidated_invoice_form.h"

#include "platform/text/dates.h"
#include "sales/consolidated_invoice.h"

namespace kriostor {

// `consolidated_invoices` runs while the base's arguments are evaluated, so the table exists
// before `DayInvoiceForm` is constructed on it.
VNaklForm::VNaklForm(Desktop& desktop)
    : DayInvoiceForm(desktop, "Видаткова накладна зведена", consolidated_invoices(desktop.tables()),
                     consolidated_numbering),
      vnaklx_(tables, VNAKLX) {
    require({V_NAKL.pkt, V_NAKL.sum, V_NAKL.dat});
    set_body("Видаткова накладна зведена",
             {
                 row({date_box(), number_box(), gap(),
                      field("Згідно договору №", V_NAKL.dogt).width(14).stretch().skip_tab(),
                      field("від", V_NAKL.dogd).skip_tab()}),
                 point.panel("Замовник", "Господарство"),
                 attorney_panel(*this),
                 totals(),
             },
             {
                 search_button(search::f_vnakl, "Пошук"),
                 least_rows_field(vnaklx_, 9),
                 copy_range(vnaklx_),
                 print_buttons([this](Output way) { return report(way); },
                               {.preview = "Попередній перегляд податкової накладної"}),
             });
}

Item VNaklForm::totals() {
    // This sum is computed for display from two fields of the record: `razom` 500 and `trans` 40
    // show as 540.
    const auto with_transport = [this] { return Value(record[V_NAKL.razom] + record[V_NAKL.trans]); };
    return group("Вартість", {row({
                                 column({shown("Сперма, грн", V_NAKL.ssum), shown("Ветовари, грн", V_NAKL.vsum)}),
                                 spring(),
                                 column({shown("Разом, грн", V_NAKL.razom), shown("Транспотрні, грн", V_NAKL.trans)}),
                                 spring(),
                                 column({shown("Сума, грн", Binding(V_NAKL.razom, with_transport)),
                                         shown("ПДВ, грн", V_NAKL.pdv), shown("Всього, грн", V_NAKL.sum).bold()}),
                             })});
}

std::optional<Report> VNaklForm::report(Output way) {
    // Recomputing first makes the paper follow the documents as they are now. Without a row the
    // user has already been told why, so no report is made.
    const Row invoice = rz();
    if (!invoice) return {};
    return consolidated_invoice_report(tables, invoice, vnaklx_.row(), way == Output::preview);
}

void VNaklForm::serve(const HandOver& from) {
    const Row found = find_consolidated_invoice(tables, {from.pkt, from.dat});
    found ? go_to(found.recno()) : start_for(from);
}

// The transaction is not needed here, because the recomputation writes to the row alone and `rz`
// does the storing.
bool VNaklForm::recompute(Transaction&, Row& invoice) {
    return recompute_consolidated_invoice(session, invoice);
}

// Replaces the base version, which would take the latest contract instead of the earliest.
void VNaklForm::date_left() {
    give_number();
    take_earliest_contract(tables, record);
}

void VNaklForm::point_taken() {
    if (!point.was_picked()) {
        // This looks at the very point, not at the whole farm, even when the farm is invoiced as
        // one.
        if (!was_sent_anything(tables, day_of(record))) return refuse_point("нiчого не вiдправлялось!");
        // The twin is looked up before `refuse_point`, which undoes the edit and with it the point
        // and date that the search needs.
        if (const Row twin = twin_of(tables, record)) {
            refuse_point("вже була виписана видаткова накладна!");
            return go_to(twin.recno());
        }
    }
    // Reached when the point is accepted, so a refused one draws no number.
    date_left();
}

void VNaklForm::refuse_point(const QString& reason) {
    const Place place = point.place();
    // The message is put together before `undo`, while the record still holds the refused date and
    // point.
    dialogs.stop(QString("На дату <%1>\nв пункт <%2> господарства <%3>\n<%4> р-н <%5> обл.\n%6")
                     .arg(date_text(record[V_NAKL.dat]), place.point[PKT.pktname], place.farm[GOSP.gospname],
                          place.district[RAI.rainame], place.region[OBL.oblname], reason));
    undo();
}

}  // namespace kriostor
