/*
 * Keeps the list bound to `rows`, refills it from matching() and closes with the chosen row or
 * with none.
 */
#include "foundation/forms/picker.h"

namespace kriostor {

Picker::Picker(Desktop& desktop, const Setup& setup)
    : Form(desktop, setup.caption), box(field(setup.label, {fragment, 40})), list(grid(rows, setup.columns)) {
    box.width(20).stretch().tip(setup.tip).on_leave([this] { box_left(); });
    list.lines(15).with_placeholder(setup.empty_list).on_activate([this] { choose(); });
}

void Picker::set_body(const Items& beside_box, const Items& beside_buttons) {
    Items above = {box};
    above.insert(above.end(), beside_box.begin(), beside_box.end());
    Items below = beside_buttons;
    below.push_back(choice_buttons([this] { choose(); }));
    // Qualified, because this class's own set_body() hides the one of Form.
    Form::set_body(column({heading(windowTitle()), row(above), list, row(below)}));
    show_rows(matching());
}

void Picker::search() {
    show_rows(matching());
    list.focus();
}

void Picker::show_rows(std::vector<Row> shown) {
    // The grid was made over this very member, so its contents are replaced and not the vector
    // itself.
    rows = std::move(shown);
    list.select(0);
}

void Picker::choose() {
    // With no rows there is nothing to give, so ask() must not see an acceptance.
    rows.empty() ? close_form() : accept();
}

}  // namespace kriostor
