/*
 * Connects a sales document's boxes with the power of attorney remembered for its customer and
 * with the contracts window. Both parts read the form's record at the moment of use, so they
 * follow the form from one document to the next.
 */
#include "directories/forms/customer_panels.h"

#include "directories/customer.h"
#include "foundation/command_ids.h"
#include "schema/sales_tables.h"

namespace kriostor {

Item attorney_panel(DocumentForm& form, Action left) {
    // A name already entered stops the filling, so coming back to the box does not overwrite it.
    const auto fill = [&form] {
        if (form.record[DORUCH.cherez_k].isEmpty()) fill_attorney(form.session.tables, form.record);
    };
    // Both buttons stay disabled until the attorney's details are complete.
    const auto button = [&form](const char* picture, const char* tip, void (*action)(Tables&, const Row&)) -> Button& {
        return form.picture_button(picture, tip, [&form, action] { action(form.session.tables, form.record); })
            .when(When::on_record)
            .enabled_when([&form] { return has_whole_attorney(form.record); });
    };
    return group(
        "Доручення: ",
        {row({
            form.field("Серія", DORUCH.d_ser),
            form.field("Номер", DORUCH.d_nom),
            form.field("Через", DORUCH.cherez_k).width(20).stretch().on_enter(fill),
            form.field("Дата ", DORUCH.d_dat).on_leave(std::move(left)),
            button(
                "save",
                "Встановити дане доручення єдиним на весь рік по даному господарству (для автоматиного заповнення наступних накладних)",
                remember_attorney),
            button("delete", "Видалити дане доручення з списку автозаповнення (якщо таке встановлено)",
                   forget_attorney),
        })});
}

Item ContractBox::line() {
    return row({form_.shown("Згідно договору №", NAKLS.dogt).width(14).stretch(), form_.shown("від", NAKLS.dogd),
                add_button()});
}

Button& ContractBox::add_button(const QString& caption) {
    const auto add = [this] {
        // A contract needs a point; without one nothing opens and the flag stays down.
        if (form_.record[PKT.pkt].isEmpty()) return;
        form_.desktop.commands.run(cmd::new_dog, form_.record[PKT.pkt]);
        // Raised whatever came of the visit: is_back() tells that the contracts were opened, not
        // that one was added.
        plNEW_DOG_ = true;
    };
    return form_.button(caption, add).when(When::editing).skip_tab();
}

}  // namespace kriostor
