/*
 * Offers three ways to close the open forms together, all built on each_form, which walks a
 * snapshot of them and stops when the visitor returns false. close_frm closes without asking,
 * re_wi asks each child window and can be stopped by one, and close_clo saves what the CLO table
 * lists.
 */
#include "shell/forms/shutdown.h"

#include "hv_lib/record_form.h"
#include "schema/shell_tables.h"

namespace kriostor {
namespace {

/// The latest first. Closing one form may close or open others, so each is looked at only if it is still open.
template <class Visit>
bool each_form(Desktop& desktop, Visit visit) {
    const std::vector<FmBlank*> open = desktop.forms();
    // A QPointer turns null when its form is destroyed, so a form deleted during an earlier visit
    // is skipped.
    const std::vector<QPointer<FmBlank>> forms(open.rbegin(), open.rend());
    return std::ranges::all_of(forms, [&](FmBlank* form) { return !form || form->is_closed() || visit(*form); });
}

void press(FmBlank& form, const QString& name) {
    for (Control* control : form.controls()) {
        auto* button = dynamic_cast<Button*>(control);
        // Only the first button with the name is pressed; an empty name presses none.
        if (button && !name.isEmpty() && button->name().trimmed() == name) return form.act([&] { button->press(); });
    }
}

}  // namespace

void close_frm(Desktop& desktop) {
    each_form(desktop, [](FmBlank& form) {
        form.act([&] { form.close_form(); });
        return true;
    });
}

bool re_wi(Desktop& desktop) {
    return each_form(desktop, [&](FmBlank& form) {
        // A form without a parent, or placed directly in a top-level window, is no child window
        // here and is passed over.
        if (!form.parentWidget() || form.parentWidget()->isWindow()) return true;
        form.act([&] { form.request_close(); });
        // The form may refuse the request, so the outcome is read from its state.
        if (form.is_closed()) return true;
        desktop.bring_forward(form);
        desktop.dialogs().warn("Спочатку запишіть або відмініть зміни у вікні \"" + form.windowTitle() + "\".");
        return false;
    });
}

void close_clo(Desktop& desktop) {
    Tables& tables = desktop.tables();
    if (!tables.exists(CLO)) return;
    for (const Row& listed : tables[CLO]) {
        const QString name = listed[CLO.frm].trimmed();
        if (name.isEmpty()) continue;
        each_form(desktop, [&](FmBlank& form) {
            if (form.objectName().compare(name, Qt::CaseInsensitive) != 0) return true;
            // An FmButton form can save itself; for others the save button must come before the
            // close button, or the changes would not be written first.
            if (auto* document = dynamic_cast<FmButton*>(&form)) {
                desktop.bring_forward(form);
                form.act([&] { document->save(); });
            } else {
                press(form, listed[CLO.btn_save].trimmed());
                press(form, listed[CLO.btn_close].trimmed());
            }
            return true;
        });
    }
}

}  // namespace kriostor
