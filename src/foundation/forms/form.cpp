/*
 * Supplies the controls that document forms share: fields bound to options, a date field, and
 * buttons for printing, searching and acting on a record. A print button reloads the record, asks
 * the form for a report and passes it to the desktop with the chosen way of output.
 */
#include "foundation/forms/form.h"

#include "foundation/forms/seek_form.h"

namespace kriostor {

Binding option(const Options& options, const Column& field) {
    // `options` is held by reference and must outlive the control; `field` is copied.
    return {field, [&options, field] { return options.row()[field.name]; },
            [&options, field](const Value& value) { options.set(field, value); }};
}

Box& DocumentForm::date_field(const QString& label, const DateField& date) {
    return field(label, date).check([this, date] {
        // With the closed year 2020 in use, a date in 2020 passes and one in 2021 is warned about
        // and refused.
        if (!session.old_year() || record[date].year() == session.nyear) return true;
        dialogs.warn(QString("Рік можна ввести будь-який за умови, що це буде %1!").arg(session.nyear));
        return false;
    });
}

Spin& DocumentForm::copies_field(const QString& label, const Options& options, const Column& field) {
    return spin(label, option(options, field), 1, 4).when(When::browsing);
}

Item DocumentForm::print_buttons(std::function<std::optional<Report>()> report, const PrintTips& tips, Test enabled) {
    // The lambda takes an Output, so this picks the overload below and does not call itself.
    return print_buttons([report](Output) { return report(); }, tips, std::move(enabled));
}

Item DocumentForm::print_buttons(std::function<std::optional<Report>(Output)> report, const PrintTips& tips,
                                 Test enabled) {
    const auto sender = [&](const char* picture, const QString& tip, Output way) -> Button& {
        // Runs at a later click, so it copies `report` and `way`, while `sender` may use
        // references.
        const auto send = [this, report, way] {
            reload();
            // The reload can find the row gone; then nothing is printed.
            if (!record) return;
            if (std::optional<Report> made = report(way)) desktop.output(std::move(*made), way);
        };
        return picture_button(picture, tip, send).when(When::on_record).enabled_when(enabled);
    };
    return row({sender("preview", tips.preview, Output::preview).hot_key(Qt::Key_P),
                sender("print", tips.print, Output::print),
                sender("print_setup", tips.print_with_dialog, Output::print_with_dialog)});
}

Button& DocumentForm::search_button(const SearchList& list, const QString& caption) {
    // `list` is held by reference and must live as long as the button.
    return button(caption, [this, &list] { SeekForm::open_for(*this, list, table); })
        .picture("search")
        .when(When::browsing)
        .hot_key(Qt::Key_F3);
}

Button& DocumentForm::record_button(const QString& caption, Action action) {
    return button(caption, std::move(action)).when(When::on_record);
}

}  // namespace kriostor
