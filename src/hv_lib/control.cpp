/*
 * Ties a widget and its label to the form, and decides from the form's state and the control's own
 * test whether it can be used.
 */
#include "hv_lib/control.h"

#include "hv_lib/form.h"

namespace kriostor {

Control::Control(FmBlank& form, QWidget* widget, const QString& label, When when)
    : form_(form), widget_(widget), when_(when) {
    // The form becomes the Qt parent and so deletes the widget, which Control holds as a plain
    // pointer.
    widget->setParent(&form);
    if (label.isEmpty()) return;
    label_ = new QLabel(label, &form);
    label_->setTextFormat(Qt::PlainText);
}

QString Control::name() const {
    return label_ ? label_->text() : widget_->toolTip();
}

bool Control::is_enabled() const {
    const bool editing = form_.editing();
    if (when_ == When::editing && !editing) return false;
    if (when_ == When::browsing && editing) return false;
    if (when_ == When::on_record && (editing || !form_.record)) return false;
    return !enabled_when_ || enabled_when_();
}

void Control::focus() {
    form_.enter(*this);
}

void Control::changed() {
    if (on_change_) on_change_();
}

}  // namespace kriostor
