/*
 * Builds the entry form for a visit: the point is picked first, focus then goes to the date, and
 * two drop-downs offer the employees who are not nitrogen drivers. On saving, write() puts the
 * employees' short names into the record before the base class writes it, and committed() then
 * empties the point box if the visit was new.
 */
#include "trips/forms/visit_form.h"

#include "trips/personnel.h"

namespace kriostor {
namespace {

std::vector<Choice> managers(Tables& tables) {
    std::vector<Row> employees = tables[PEOP].rows();
    sort_rows(employees, {PEOP.peopname});
    std::vector<Choice> choices;
    for (const Row& each : employees) {
        if (each[PEOP.pos] != nitrogen_driver_position) choices.push_back({each[PEOP.peop], each[PEOP.peopname]});
    }
    return choices;
}

}  // namespace

VidrForm::VidrForm(Desktop& desktop)
    : DocumentForm(desktop, "Відрядження", VIDR),
      point_(*this, desktop,
             {.field = VIDR.gosp,
              .taken =
                  [this] {
                      if (point_.was_picked()) date_.focus();
                  }}),
      date_(field("Дата", VIDR.dat)) {
    point_.box().on_enter([this] {
        // A reason of 0 means none chosen yet, so one that is already set survives another Enter
        // here.
        if (record[VIDR.prv] == 0) record.set(VIDR.prv, other_reason);
    });
    set_body("Відрядження",
             {
                 point_.panel("Замовник", "Господарство"),
                 date_,
                 manager("Менеджер 1", VIDR.peop),
                 manager("Менеджер 2", VIDR.peop1),
                 drop_down("Причина", VIDR.prv, [this] { return choices_of(tables, PRV); }).width(40).tip("Причина "),
                 field("Примітка", VIDR.comments).stretch(),
             });
    start_in(point_.box());
}

Item VidrForm::manager(const QString& caption, const WholeField& peop) {
    // 0 stands for no employee; name_visitors() turns it into an empty name at the next write.
    const Action clear = [this, peop] { record.set(peop, 0); };
    DropDown& list = drop_down(caption, peop, [this] { return managers(tables); });
    return row({list.width(40).tip("Менеджер").key(Qt::Key_Delete, clear),
                button("X", clear).beside(list).tip("Очистити - (DEL)")});
}

void VidrForm::write(Transaction& change) {
    // Kept for committed(), which tells an added visit from an edited one by it.
    adding_ = record.is_new();
    name_visitors(tables, record);
    DocumentForm::write(change);
}

void VidrForm::committed() {
    if (std::exchange(adding_, false)) point_.show_empty();
}

}  // namespace kriostor
