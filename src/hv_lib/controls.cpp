/*
 * Implements the controls that forms are built from, each around one Qt widget. For those that
 * edit, show_value carries the bound value to the widget, and user input goes back through
 * binding_.set followed by changed, which runs the control's own action. The handlers of Qt
 * signals do their work inside form_.act. Refreshing must not look like an edit, so each handler
 * either listens to a signal that only the user causes or is silenced while show_value writes. Box
 * and Spin can hold typing that is not stored until store is called.
 */
#include "hv_lib/controls.h"

#include <QBoxLayout>

#include "hv_lib/form.h"
#include "hv_lib/keys.h"
#include "hv_lib/look.h"
#include "platform/text/strings.h"

namespace kriostor {
namespace {

constexpr int frame_margins = 14;
constexpr int widest_box = 34;

bool is_one_of(const QKeyEvent& event, std::initializer_list<Qt::Key> keys) {
    return std::ranges::count(keys, key_of(event).key()) > 0;
}

bool edits_text(const QKeyEvent& event) {
    // Shift+Insert and Ctrl+Insert are paste and copy. Insert alone is not counted, which leaves
    // it to the form.
    return is_typing(event) || is_one_of(event, {Qt::Key_Delete, Qt::Key_Home, Qt::Key_End}) ||
           (event.key() == Qt::Key_Insert && event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
}

/// A month reads as it does in a date, "03" and not "3".
class MonthSpinBox : public QSpinBox {
protected:
    QString textFromValue(int value) const override { return QString("%1").arg(value, 2, 10, QChar('0')); }
};

// In characters: a text column of 100 gets 34, a number of 13 gets 12, and a width of 1 gets 2.
int natural_width(const Column& column) {
    if (column.type == FieldType::date) return 10;
    if (column.type == FieldType::moment) return 18;
    return std::clamp(column.width, 2, is_numeric(column) ? 12 : widest_box);
}

void set_bold(QWidget& widget, bool bold) {
    QFont font = widget.font();
    font.setBold(bold);
    widget.setFont(font);
}

}  // namespace

Box::Box(FmBlank& form, const QString& label, Binding binding)
    : Chained(form, new Editor, label, When::editing),
      editor_(static_cast<Editor*>(widget_)),
      binding_(std::move(binding)) {
    editor_->set_column(binding_.column);
    width(natural_width(binding_.column));
    // textEdited comes from the user's typing only, so show_value cannot set it off. live_ is read
    // at each signal because live() is called after construction.
    QObject::connect(editor_, &QLineEdit::textEdited, editor_, [this] {
        if (live_) form_.act([this] { store(); });
    });
}

Box& Box::width(int characters) {
    editor_->setFixedWidth(width_of(characters, *editor_) + frame_margins);
    editor_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return *this;
}

Box& Box::stretch() {
    // Lifts only the maximum that width() has set; the minimum stays, so the box grows from that
    // width but does not shrink below it. A later width() would fix it again.
    editor_->setMaximumWidth(QWIDGETSIZE_MAX);
    editor_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return *this;
}

Box& Box::read_only() {
    takes_focus_ = false;
    // QLineEdit cuts a text at its maximum length, and a value that is merely shown may be longer
    // than its column. 32767 is the default of Qt.
    editor_->setMaxLength(32767);
    return enabled_when([] { return false; });
}

Box& Box::bold() {
    set_bold(*editor_, true);
    return *this;
}

Box& Box::password() {
    editor_->setEchoMode(QLineEdit::Password);
    return *this;
}

Box& Box::code() {
    code_ = true;
    editor_->setAlignment(Qt::AlignRight);
    return *this;
}

Box& Box::live() {
    live_ = true;
    return *this;
}

Value Box::bound_value() const {
    return code_ ? binding_.get().text().trimmed() : binding_.get();
}

void Box::show_value() {
    // Typing that is not stored yet must survive a refresh. A live box has already stored its
    // typing, so a difference there means that the bound value has since become another one, and
    // that one is shown.
    if (editor_->is_typed() && !(live_ && editor_->value() != bound_value())) return;
    editor_->show_value(bound_value());
}

bool Box::store() {
    if (!editor_->is_typed()) return true;
    const Value typed = editor_->value();
    // A code is padded to the width of its column, undoing the trimming in bound_value: "12" in a
    // width of 4 is stored as "  12". An empty code stays empty instead of becoming blanks.
    binding_.set(code_ && !typed.is_empty() ? right_aligned(typed.text(), binding_.column.width) : typed);
    // Shows the value as the binding now gives it. A live box is left alone, since rewriting it
    // after each keystroke would disturb the typing.
    if (!live_) drop_typing();
    changed();
    return true;
}

void Box::drop_typing() {
    editor_->show_value(bound_value());
}

void Box::take_focus() {
    editor_->setFocus(Qt::OtherFocusReason);
    // With everything selected the first key replaces the old value. Typing still pending is not
    // selected, so that the next key does not wipe it out.
    if (!editor_->is_typed()) editor_->selectAll();
}

bool Box::wants(const QKeyEvent& event) const {
    return edits_text(event);
}

Memo::Memo(FmBlank& form, const QString& label, Binding binding, int lines)
    : Chained(form, new QPlainTextEdit, label, When::editing),
      edit_(static_cast<QPlainTextEdit*>(widget_)),
      binding_(std::move(binding)) {
    edit_->setFixedHeight(edit_->fontMetrics().lineSpacing() * lines + frame_margins);
    edit_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QObject::connect(edit_, &QPlainTextEdit::textChanged, edit_, [this] { form_.act([this] { take_typing(); }); });
}

void Memo::take_typing() {
    // QPlainTextEdit has no maximum length, so a text column is cut to its width here.
    // setPlainText would emit textChanged and run this method again, hence the blocker; it also
    // puts the cursor at the start, hence the move to the end.
    if (binding_.column.type == FieldType::text && edit_->toPlainText().size() > binding_.column.width) {
        const QSignalBlocker quiet(edit_);
        edit_->setPlainText(edit_->toPlainText().left(binding_.column.width));
        edit_->moveCursor(QTextCursor::End);
    }
    binding_.set(edit_->toPlainText());
    changed();
}

void Memo::show_value() {
    // setPlainText loses the cursor position and the undo history, so an unchanged text is not
    // written again, as in the refresh after each keystroke.
    if (binding_.get() == Value(edit_->toPlainText())) return;
    const QSignalBlocker quiet(edit_);
    edit_->setPlainText(binding_.get().text());
}

// It stays enabled, so that a long text can be scrolled while browsing.
void Memo::show_enabled(bool enabled) {
    edit_->setReadOnly(!enabled);
    edit_->setFocusPolicy(enabled ? Qt::StrongFocus : Qt::NoFocus);
    QPalette palette = edit_->palette();
    palette.setColor(QPalette::Base, enabled ? QColor(Qt::white) : colour::locked);
    edit_->setPalette(palette);
}

bool Memo::wants(const QKeyEvent& event) const {
    return edits_text(event) || is_one_of(event, {Qt::Key_Return, Qt::Key_Up, Qt::Key_Down});
}

CheckBox::CheckBox(FmBlank& form, const QString& caption, Binding binding)
    : Chained(form, new QCheckBox(caption), {}, When::editing),
      box_(static_cast<QCheckBox*>(widget_)),
      binding_(std::move(binding)) {
    // Room for the bold caption, so that ticking moves nothing.
    set_bold(*box_, true);
    box_->setMinimumWidth(box_->sizeHint().width());
    // Unlike toggled, clicked is not emitted by setChecked, so show_value needs no blocker.
    QObject::connect(box_, &QCheckBox::clicked, box_, [this](bool ticked) {
        form_.act([&] {
            binding_.set(is_numeric(binding_.column) ? Value(ticked ? 1 : 0) : Value(ticked));
            changed();
        });
    });
}

CheckBox& CheckBox::red() {
    red_ = true;
    return *this;
}

QString CheckBox::name() const {
    return box_->text().isEmpty() ? box_->toolTip() : box_->text();
}

void CheckBox::show_value() {
    const bool ticked = binding_.get().number() == 1;
    box_->setChecked(ticked);
    set_bold(*box_, ticked);
    QPalette palette = box_->palette();
    palette.setColor(QPalette::WindowText, !ticked ? Qt::black : red_ ? Qt::red : Qt::blue);
    // The call before it sets the colour for all states, so the disabled one has to follow.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, ticked ? QColor(128, 0, 64) : QColor(166, 166, 166));
    box_->setPalette(palette);
}

bool CheckBox::wants(const QKeyEvent& event) const {
    return event.key() == Qt::Key_Space;
}

Spin::Spin(FmBlank& form, const QString& label, Binding binding, int least, int most)
    : Chained(form, least == 1 && most == 12 ? new MonthSpinBox : new QSpinBox, label, When::editing),
      spin_(static_cast<QSpinBox*>(widget_)),
      binding_(std::move(binding)) {
    spin_->setRange(least, most);
    // The value is reported once the typing is finished, so that 2027 does not arrive as 2, 20 and
    // 202 first.
    spin_->setKeyboardTracking(false);
    spin_->setAlignment(Qt::AlignRight);
    spin_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QObject::connect(spin_, &QSpinBox::valueChanged, spin_, [this](int value) {
        form_.act([&] {
            // Noted even when the value is then refused: shown_ must be what the widget displays,
            // so that the next show_value finds it different from the bound value and puts that
            // back.
            shown_ = value;
            // Qt also reads the typing when the focus goes, which may be after an Undo.
            if (!is_enabled()) return;
            binding_.set(value);
            changed();
        });
    });
}

void Spin::show_value() {
    const int value = binding_.get().whole();
    // An unchanged value is not written again, which would overwrite a number half typed.
    if (std::exchange(shown_, value) == value) return;
    const QSignalBlocker quiet(spin_);
    spin_->setValue(value);
}

bool Spin::store() {
    // Makes Qt read the pending typing. If the value changes, valueChanged runs the handler in the
    // constructor, and that does the storing.
    spin_->interpretText();
    return true;
}

void Spin::take_focus() {
    spin_->setFocus(Qt::OtherFocusReason);
    spin_->selectAll();
}

bool Spin::wants(const QKeyEvent& event) const {
    return (event.key() >= Qt::Key_0 && event.key() <= Qt::Key_9) ||
           is_one_of(event, {Qt::Key_Up, Qt::Key_Down, Qt::Key_Delete}) || (form_.editing() && edits_text(event));
}

DropDown::DropDown(FmBlank& form, const QString& label, Binding binding, Choices choices)
    : Chained(form, new QComboBox, label, When::editing),
      combo_(static_cast<QComboBox*>(widget_)),
      binding_(std::move(binding)),
      source_(std::move(choices)) {
    width(24);
    combo_->setMaxVisibleItems(20);
    QPalette palette = combo_->palette();
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, palette.text().color());
    combo_->setPalette(palette);
    QObject::connect(combo_, &QComboBox::activated, combo_, [this](int index) {
        form_.act([&] {
            binding_.set(choices_.at(index).value);
            changed();
        });
    });
}

DropDown& DropDown::width(int characters) {
    combo_->setFixedWidth(width_of(characters, *combo_) + 2 * frame_margins);
    return *this;
}

void DropDown::show_value() {
    // The choices are asked for at each refresh, so they may depend on other fields, but the list
    // is rebuilt only when they differ. choices_ and the items stay in step, as the activated
    // handler looks a choice up by its index.
    if (std::vector<Choice> choices = source_(); choices != choices_) {
        choices_ = std::move(choices);
        combo_->clear();
        for (const Choice& choice : choices_) combo_->addItem(choice.text);
    }
    const auto chosen = std::ranges::find(choices_, binding_.get(), &Choice::value);
    // A value that is not among the choices shows as no selection and stays bound.
    combo_->setCurrentIndex(chosen == choices_.end() ? -1 : static_cast<int>(chosen - choices_.begin()));
}

bool DropDown::wants(const QKeyEvent& event) const {
    return edits_text(event) || is_one_of(event, {Qt::Key_Up, Qt::Key_Down});
}

OptionGroup::OptionGroup(FmBlank& form, const QString& label, Binding binding, const QStringList& captions,
                         Qt::Orientation orientation)
    : Chained(form, new QWidget, label, When::editing), binding_(std::move(binding)) {
    auto* layout =
        new QBoxLayout(orientation == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, widget_);
    layout->setContentsMargins({});
    for (const QString& caption : captions) {
        auto* button = buttons_.emplace_back(new QRadioButton(caption));
        // In an exclusive group Qt does not let the checked button be unchecked, so a value
        // without an option, such as 0, could not be shown.
        button->setAutoExclusive(false);
        layout->addWidget(button);
        QObject::connect(button, &QRadioButton::clicked, button,
                         [this, number = static_cast<int>(buttons_.size())] { form_.act([&] { choose(number); }); });
    }
}

OptionGroup& OptionGroup::option_enabled_when(int number, Test test) {
    conditions_.emplace_back(buttons_.at(number - 1), std::move(test));
    return *this;
}

void OptionGroup::choose(int number) {
    // Keeps an arrow key at either end on the last option there, and turns a value of 0 into
    // option 1 when Space is pressed.
    number = std::clamp(number, 1, static_cast<int>(buttons_.size()));
    if (!buttons_[number - 1]->isEnabled()) return;
    binding_.set(number);
    // Follows the set because it finds the button by the bound value.
    take_focus();
    changed();
}

void OptionGroup::show_value() {
    int number = 0;
    for (QRadioButton* button : buttons_) button->setChecked(++number == binding_.get().whole());
    for (const auto& [button, test] : conditions_) button->setEnabled(test());
}

void OptionGroup::take_focus() {
    buttons_[std::clamp(binding_.get().whole(), 1, static_cast<int>(buttons_.size())) - 1]->setFocus(
        Qt::TabFocusReason);
}

bool OptionGroup::handle_key(QKeyEvent& event) {
    // Gives 1 for Down or Right, -1 for Up or Left and 0 for other keys. Space passes with a step
    // of 0 and so chooses the current option again.
    const int step = is_one_of(event, {Qt::Key_Down, Qt::Key_Right}) - is_one_of(event, {Qt::Key_Up, Qt::Key_Left});
    if (step == 0 && event.key() != Qt::Key_Space) return false;
    choose(binding_.get().whole() + step);
    return true;
}

Button::Button(FmBlank& form, const QString& caption, Action action)
    : Chained(form, new QPushButton(caption), {}, When::always),
      button_(static_cast<QPushButton*>(widget_)),
      action_(std::move(action)) {
    button_->setAutoDefault(false);
    // A click does not take the focus, so press() still finds the control that the user was in and
    // can store or leave it.
    button_->setFocusPolicy(Qt::TabFocus);
    button_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    const bool is_ok = caption == "OK" || caption == "ОК";  // in Latin or in Cyrillic letters
    if (!caption.isEmpty() && caption.size() <= 3 && !is_ok) button_->setFixedWidth(width_of(3, *button_) + 10);
    QObject::connect(button_, &QPushButton::clicked, button_, [this] { form_.act([this] { press(); }); });
}

Button& Button::picture(const QString& icon_name) {
    if (std::exchange(picture_, icon_name) == icon_name) return *this;
    button_->setIcon(icon(icon_name));
    button_->setIconSize(button_->text().isEmpty() ? QSize(22, 22) : QSize(18, 18));
    return *this;
}

Button& Button::hot_key(QKeyCombination key) {
    form_.key(key, [this] { press(); });
    return *this;
}

Button& Button::beside(const Control& box) {
    // Only the address is kept, so the box has to live as long as the button can be pressed.
    beside_ = &box;
    return skip_tab().when(When::editing);
}

Button& Button::cancels() {
    cancels_ = true;
    return *this;
}

void Button::press() {
    if (!is_enabled()) return;
    // A button beside the focused box works on that box, so the typing is stored but the box is
    // not left. From elsewhere the focused control is left first, and a refusal stops the action.
    // A cancelling button skips both, so unfinished typing cannot hold the user back.
    if (!cancels_ && !(form_.focused() == beside_ ? form_.store_typing() : form_.leave())) return;
    // Storing or leaving may have run actions that closed the form or disabled this button, so
    // both are asked again.
    if (!form_.is_closed() && is_enabled()) action_();
}

QString Button::name() const {
    return button_->text().isEmpty() ? button_->toolTip() : button_->text();
}

bool Button::handle_key(QKeyEvent& event) {
    if (is_one_of(event, {Qt::Key_Left, Qt::Key_Right})) {
        form_.step(event.key() == Qt::Key_Left ? -1 : +1);
        return true;
    }
    // Return with Ctrl is not taken here and stays available to the form.
    if (!is_one_of(event, {Qt::Key_Return, Qt::Key_Space}) || event.modifiers() & Qt::ControlModifier) return false;
    press();
    return true;
}

Label::Label(FmBlank& form, std::function<QString()> text)
    : Chained(form, new QLabel, {}, When::always), shown_(static_cast<QLabel*>(widget_)), text_(std::move(text)) {
    takes_focus_ = false;
    // Otherwise Qt would guess the format, and data that looks like HTML would be rendered instead
    // of shown as it is.
    shown_->setTextFormat(Qt::PlainText);
}

Label& Label::bold() {
    set_bold(*shown_, true);
    return *this;
}

Label& Label::coloured(const QColor& colour) {
    set_text_colour(*shown_, colour);
    return *this;
}

Label& Label::title() {
    QFont font = shown_->font();
    font.setPointSizeF(font.pointSizeF() * 1.3);
    shown_->setFont(font);
    return bold().coloured(colour::accent);
}

Label& Label::wrapped() {
    shown_->setWordWrap(true);
    shown_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return *this;
}

void Label::show_value() {
    shown_->setText(text_());
}

}  // namespace kriostor
