/*
 * Lays out two windows for technicians, one for write-offs of semen and goods and one for issuing
 * talons. The first gets its lines, dialogs and saving from TechnicianForm, while the second has
 * no lines and keeps its own technician box and focus handling.
 */
#include "technicians/forms/register_forms.h"

namespace kriostor {

SpisForm::SpisForm(Desktop& desktop) : TechnicianForm(desktop, "Списання сперми по ТШО", technician_write_offs) {
    Box& granules = field("Необлицьовані гранули", SPIS.spis1);
    // TechnicianForm::technician_taken() uses this pointer without a null check, so it has to be
    // set before a technician can be picked.
    after_picker = &granules;
    set_body("Списання сперми та веттоварів по ТШО", {
                                                         row({date_field("Дата списання", SPIS.dat)}),
                                                         technician.panel("Замовник", "Господарство"),
                                                         row({granules, field("Пайєти", SPIS.spis3)}),
                                                         row({semen_button(), goods_button()}),
                                                         grdotso().lines(6),
                                                     });
}

TalonForm::TalonForm(Desktop& desktop)
    : DocumentForm(desktop, "Видача талонів по ТШО", TALON),
      date_(date_field("Дата", TALON.dat)),
      technician_(*this, desktop, {.field = TALON.gosp, .taken = [this] { technician_taken(); }}) {
    // The check runs after the user leaves the box and can only warn; the text stays in the
    // record.
    Box& list = field("Перелік номерів талонів", TALON.talon).stretch().on_leave([this] {
        check_talon_list(dialogs, record[TALON.talon]);
    });
    set_body(windowTitle(), {technician_.panel("Замовник", "Господарство"), row({date_, list})});
}

void TalonForm::technician_taken() {
    if (technician_.was_picked()) date_.focus();
}

}  // namespace kriostor
