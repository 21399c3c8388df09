/*
 * Runs a form's events, its focus and the saving of its record. eventFilter catches keys, clicks
 * and wheel turns on the controls and hands the work to act, which reports errors and refreshes
 * the controls when the outermost action ends. The form keeps its own focus in focused_: leave()
 * stores and checks the old control, enter() takes the new one, and show_focus() passes the choice
 * on to Qt. order_, filled by set_body, decides which controls are refreshed and how Tab moves.
 * Once closed_ is set, late events and refreshes do nothing.
 */
#include "hv_lib/form.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <set>

#include "hv_lib/keys.h"
#include "hv_lib/windows.h"

namespace kriostor {
namespace {

// Gives an empty Action for an unknown key, which callers test as false. The action is returned as
// a copy, so it may redefine keys while it runs.
Action action_of(const std::vector<std::pair<QKeyCombination, Action>>& keys, QKeyCombination key) {
    const auto found = std::ranges::find(keys, key, &std::pair<QKeyCombination, Action>::first);
    return found == keys.end() ? Action() : found->second;
}

}  // namespace

FmBlank::FmBlank(Windows& windows, const QString& caption)
    : tables(windows.tables()), dialogs(windows.dialogs()), windows_(windows) {
    setWindowTitle(caption);
    setAutoFillBackground(true);
}

// The widgets go first, and in silence: they would otherwise report to controls and members that are gone.
FmBlank::~FmBlank() {
    closed_ = true;
    for (QWidget* widget : findChildren<QWidget*>()) widget->removeEventFilter(this);
    for (const auto& control : controls_) control->widget_->blockSignals(true);
    while (auto* widget = findChild<QWidget*>({}, Qt::FindDirectChildrenOnly)) delete widget;
}

bool FmBlank::exec() {
    windows_.run_modal(*this);
    return accepted_;
}

void FmBlank::accept() {
    accepted_ = true;
    close_form();
}

// Only this way of closing asks may_close(); accept() and close_form() go past it.
void FmBlank::request_close() {
    if (may_close()) close_form();
}

void FmBlank::close_form() {
    // A second call returns here, so closing() runs once. The flag is set first so that an act()
    // still under way does not refresh a form that is being taken down.
    if (std::exchange(closed_, true)) return;
    uses_.clear();
    windows_.remove(*this);
    closing();
}

void FmBlank::act(const Action& event) {
    if (closed_) return;
    const auto reporting = [this](const Action& work) {
        try {
            work();
        } catch (const Error& error) {
            dialogs.stop(error.message());
        } catch (const std::exception& fault) {
            // Thrown on through Qt it would end the program, and every open edit with it.
            dialogs.stop(QString("Внутрішня помилка програми: ") + fault.what());
        }
    };
    {
        // An action may open a dialog or call act() again. The raised depth keeps such inner calls
        // from refreshing, so the controls are redrawn from finished data.
        const QScopedValueRollback nested(depth_, depth_ + 1);
        reporting(event);
    }
    // The refresh is reported separately because it reads values and may enter a control, both of
    // which can throw, and it must run even when the event itself failed.
    if (depth_ == 0) reporting([this] { refresh(); });
}

void FmBlank::refresh() {
    if (closed_ || !started_) return;
    for (Control* control : order_) {
        control->show_value();
        control->show_enabled(control->is_enabled());
        // A control without a visibility test is left as it is.
        if (!control->visible_when_) continue;
        control->widget_->setVisible(control->is_visible());
        if (control->label_) control->label_->setVisible(control->is_visible());
    }
    if (focused_ && can_focus(*focused_)) return;
    // The focused control has been hidden or disabled, so it is dropped without storing or running
    // its leaving events. enter() refreshes again, but home can take the focus, so that inner call
    // ends at the return above.
    focused_ = nullptr;
    if (Control* home = home_control()) enter(*home);
}

bool FmBlank::can_focus(const Control& control) const {
    return control.takes_focus_ && control.is_visible() && control.is_enabled();
}

Control* FmBlank::home_control() const {
    // A control that is no tab stop is passed over here and in step(), yet a click or enter() can
    // still reach it.
    const auto first =
        std::ranges::find_if(order_, [this](Control* each) { return each->tab_stop_ && can_focus(*each); });
    return first == order_.end() ? nullptr : *first;
}

void FmBlank::resume() {
    act([this] {
        // Before the first resume enter() only notes the control and returns. It is entered again
        // here so that its on_enter_ runs once the form has started.
        if (!std::exchange(started_, true) && focused_) enter(*focused_);
        activated();
    });
    show_focus();
}

// Does not leave the old control; callers that need its typing stored call leave() first.
void FmBlank::enter(Control& control) {
    focused_ = &control;
    const int move = ++focus_moves_;
    if (!started_ || closed_ || !can_focus(control)) return;
    refresh();
    show_focus();
    // The refresh or the focus change may itself have entered another control. The counter has
    // then moved on, and the event of a control that was only passed through is skipped.
    if (control.on_enter_ && move == focus_moves_) control.on_enter_();
}

// Only the form in front may take Qt's focus: all the child windows share one.
void FmBlank::show_focus() {
    if (closed_ || windows_.front() != this) return;
    // With nothing to focus the form takes the keys itself, which is how keyPressEvent gets them.
    if (!focused_) return setFocus();
    // Without this Qt marks the focus only after a Tab that it has handled itself.
    window()->setAttribute(Qt::WA_KeyboardFocusChange);
    // The page is turned first, as a widget on a hidden page cannot hold Qt's focus.
    turn_to_page_of(*focused_->widget_);
    focused_->take_focus();
}

// Stores without check_ or on_leave_, and is true when there is nothing to store.
bool FmBlank::store_typing() {
    return !focused_ || !can_focus(*focused_) || focused_->store();
}

// Returns false when the control refuses to be left. It does not change focused_ itself; the
// caller goes on to enter(). A call made from within check_ or on_leave_ finds leaving_ set and
// gets true, which prevents endless nesting.
bool FmBlank::leave() {
    if (!focused_ || leaving_ || !can_focus(*focused_)) return true;
    const QScopedValueRollback guard(leaving_, true);
    Control& control = *focused_;
    if (!control.store()) return false;
    // The check must see the form as it stands with the new value stored.
    refresh();
    if (control.check_ && !control.check_()) {
        show_focus();
        return false;
    }
    if (control.on_leave_) control.on_leave_();
    return true;
}

void FmBlank::drop_typing() {
    for (Control* control : order_) control->drop_typing();
}

void FmBlank::step(int direction) {
    const int moves = focus_moves_;
    // If the leaving events have already moved the focus, that move stands and no further step is
    // taken.
    if (!leave() || moves != focus_moves_ || order_.empty()) return;
    const int count = static_cast<int>(order_.size());
    const int from = static_cast<int>(std::ranges::find(order_, focused_) - order_.begin());
    for (int distance = 1; distance <= count; ++distance) {
        // Adding count keeps the index from going negative: with 5 controls, one step back from 0
        // gives (0 - 1 + 5) % 5 = 4. The last distance returns to the starting control, so a lone
        // tab stop is entered again.
        Control& next = *order_[(from + direction * distance + count) % count];
        if (next.tab_stop_ && can_focus(next)) return enter(next);
    }
}

void FmBlank::key(QKeyCombination key, Action action) {
    // Put in front, so that a later definition of the same key wins. An empty action placed there
    // hides the earlier one, and form_key falls through to the standard keys.
    keys_.emplace(keys_.begin(), key, std::move(action));
}

bool FmBlank::has_key(QKeyCombination key) const {
    return static_cast<bool>(action_of(keys_, key));
}

bool FmBlank::eventFilter(QObject* watched, QEvent* event) {
    constexpr std::array filtered = {QEvent::KeyPress, QEvent::MouseButtonPress, QEvent::Wheel};
    if (closed_ || std::ranges::count(filtered, event->type()) == 0) return false;
    auto* widget = static_cast<QWidget*>(watched);
    // The event may reach an inner part of a control, such as the line edit inside a spin box, so
    // ancestors are searched too.
    const auto owner = std::ranges::find_if(
        order_, [widget](Control* each) { return each->widget_ == widget || each->widget_->isAncestorOf(widget); });
    if (owner == order_.end()) return false;

    // A wheel turned in passing must neither change a value nor take the focus.
    if (event->type() == QEvent::Wheel) {
        if (*owner == focused_ || !(dynamic_cast<DropDown*>(*owner) || dynamic_cast<Spin*>(*owner))) return false;
        show_focus();
        return true;
    }

    // When the user turns a page, Qt gives the keys to a control on the new one. What is typed there must be stored.
    if (event->type() == QEvent::KeyPress && focused_ && *owner != focused_ && can_focus(**owner) &&
        !focused_->widget_->isVisibleTo(this)) {
        // If leave() refuses, the old control gets its page and focus back and the key is dropped.
        // Otherwise the same key goes on below to the newly entered control.
        act([&] {
            if (leave()) enter(**owner);
        });
        show_focus();
        if (closed_ || *owner != focused_) return true;
    }

    // Plain typing is the widget's own affair, and must not wait for a refresh that looks at the shared tables.
    if (event->type() == QEvent::KeyPress && *owner == focused_) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        // A key bound to the control itself goes before typing, even if the widget wants it.
        if (focused_->wants(key) && !action_of(focused_->keys_, key_of(key))) return false;
    }

    // When an event throws, the key or the click has been used up.
    bool used = true;
    act([&] {
        used = event->type() == QEvent::KeyPress ? control_key(**owner, static_cast<QKeyEvent&>(*event))
                                                 : pressed(**owner, static_cast<QMouseEvent&>(*event));
    });
    // Qt may have moved its focus to the clicked widget although the press is withheld from it.
    if (used && event->type() == QEvent::MouseButtonPress) show_focus();
    return used;
}

/// True when the click must not reach the widget.
bool FmBlank::pressed(Control& control, const QMouseEvent& event) {
    if (&control == focused_ || !can_focus(control) || dynamic_cast<Button*>(&control)) return false;
    // Leaving may disable or hide the very control that was clicked, so it is tested again.
    if (!leave() || !can_focus(control)) return true;
    enter(control);
    // A dialog opened by those events has taken the release of the button.
    return event.spontaneous() && QApplication::mouseButtons() == Qt::NoButton;
}

bool FmBlank::control_key(Control& control, QKeyEvent& event) {
    if (&control != focused_) return form_key(event);
    if (const Action own = action_of(control.keys_, key_of(event))) {
        // The typing is stored first so that the action works with it. When storing is refused the
        // action does not run, but the key still counts as used.
        if (control.store()) own();
        return true;
    }
    return control.handle_key(event) || form_key(event);
}

bool FmBlank::form_key(const QKeyEvent& event) {
    // The form's own keys come before the standard ones, so a form can give Enter or Escape
    // another meaning.
    if (const Action action = action_of(keys_, key_of(event))) {
        action();
        return true;
    }
    if (key_of(event).keyboardModifiers() != Qt::NoModifier) return false;
    switch (key_of(event).key()) {
        case Qt::Key_Escape: escape(); return true;
        case Qt::Key_Tab:
        case Qt::Key_Return:
        case Qt::Key_Down: step(+1); return true;
        case Qt::Key_Backtab:
        case Qt::Key_Up: step(-1); return true;
        default: return false;
    }
}

// Reached by the keys of a form in which no control has the focus.
void FmBlank::keyPressEvent(QKeyEvent* event) {
    // With a control in focus the filter has already dealt with the key, which can still bubble up
    // here from the widget.
    if (!focused_) act([&] { form_key(*event); });
}

void FmBlank::set_body(const Item& body) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    // A body with a label is wrapped in a column, since adding only its widget would lose the
    // label.
    const Item whole = body.label ? column({body}) : body;
    layout->addWidget(whole.widget);
    order_ = whole.controls;
    for (const auto& control : controls_) {
        // A control that was made but not placed in the body is hidden. Not being in order_, it is
        // neither refreshed nor able to receive events through the filter.
        if (std::ranges::count(order_, control.get()) == 0) {
            control->widget_->hide();
            if (control->label_) control->label_->hide();
            continue;
        }
        control->widget_->installEventFilter(this);
        // Qt sends events to the innermost widget, so the parts need the filter as well. Parts
        // created after this call do not get it.
        for (QWidget* part : control->widget_->findChildren<QWidget*>()) part->installEventFilter(this);
    }
}

void FmBlank::use(const TableRef& table) {
    uses_.push_back(tables.use(table));
}

void FmBlank::use_alone(const TableRef& table) {
    // Drops the form's uses of all tables, not just this one, so any others it needs must be taken
    // again afterwards.
    uses_.clear();
    uses_.push_back(tables.use_exclusively(table));
}

Binding FmBlank::bound(Binding binding) {
    // A binding without a getter names only a column, and is tied to that column of the form's
    // record.
    return binding.get ? std::move(binding) : Binding(record, binding.column);
}

Box& FmBlank::field(const QString& label, Binding binding) {
    return make<Box>(label, bound(std::move(binding)));
}

Box& FmBlank::shown(const QString& label, std::function<QString()> text, int least_width) {
    return shown(label, Binding(TextField("", least_width), [text] { return Value(text()); }))
        .width(least_width)
        .stretch();
}

Memo& FmBlank::memo(const QString& label, Binding binding, int lines) {
    return make<Memo>(label, bound(std::move(binding)), lines);
}

CheckBox& FmBlank::check_box(const QString& caption, Binding binding) {
    return make<CheckBox>(caption, bound(std::move(binding)));
}

Spin& FmBlank::spin(const QString& label, Binding binding, int least, int most) {
    return make<Spin>(label, bound(std::move(binding)), least, most);
}

DropDown& FmBlank::drop_down(const QString& label, Binding binding, Choices choices) {
    return make<DropDown>(label, bound(std::move(binding)), std::move(choices));
}

OptionGroup& FmBlank::option_group(const QString& label, Binding binding, const QStringList& captions,
                                   Qt::Orientation orientation) {
    return make<OptionGroup>(label, bound(std::move(binding)), captions, orientation);
}

Button& FmBlank::picture_button(const QString& icon_name, const QString& tip, Action action) {
    return button({}, std::move(action)).picture(icon_name).tip(tip);
}

Label& FmBlank::label(const QString& text) {
    Label& fixed = label([text] { return text; });
    // At once: the layouts round it measure it before the first refresh, and keep what they found.
    static_cast<QLabel*>(fixed.widget())->setText(text);
    return fixed;
}

Item FmBlank::choice_buttons(Action confirm, const QString& caption) {
    if (!confirm) confirm = [this] { accept(); };
    // Cancel must work even when the focused box holds something that cannot be stored, hence
    // cancels().
    return row({spring(), button(caption, std::move(confirm)).picture("ok"),
                button("Відмінити", [this] { close_form(); }).picture("cancel").cancels()});
}

Saving FmBlank::updaterows() {
    // Copies are kept because settling and writing may change the record and the child buffers.
    // After an Error they are put back, so the user still has the edits and can try again.
    const Row edited = record;
    std::vector<Buffer> edited_children;
    for (const Buffer* buffer : children_) edited_children.push_back(*buffer);
    try {
        // Declared before the transaction and therefore destroyed after it: the rows stay locked
        // until the transaction is over.
        std::vector<Hold> locks;
        if (!settle_conflicts(locks)) return Saving::declined;
        Transaction change(tables);
        write(change);
        change.commit();
        return Saving::done;
    } catch (const Error& error) {
        record = edited;
        for (std::size_t i = 0; i < children_.size(); ++i) *children_[i] = edited_children[i];
        report_failure(error);
        return Saving::failed;
    }
}

bool FmBlank::settle_conflicts(std::vector<Hold>& locks) {
    std::vector<Row> touched;
    // A new record has nothing stored yet that could be locked or compared.
    if (record && !record.is_new()) touched.push_back(record);
    for (const Buffer* buffer : children_) std::ranges::copy(buffer->touched(), std::back_inserter(touched));
    // The locks come before the reread and the comparison, so that the answer still holds when the
    // rows are written.
    for (const Row& row : touched) locks.push_back(tables.lock(row));

    const Row stored = record && !record.is_new() ? tables.reread(record) : Row();
    if (stored.is_deleted()) throw Error("запис вилучено іншим користувачем.");
    std::set<QString> asked;
    for (const Row& row : touched) {
        // One question is asked per table: three changed rows of the same table bring up a single
        // dialog. The table is noted only once a changed row is found.
        if (!tables.changed_by_others(row) || !asked.insert(row.structure().table_name()).second) continue;
        const QString question = "Data has been changed by another user. Overwrite changes with your edits?";
        if (!dialogs.show({question, Icon::exclamation, Buttons::yes_no, false, ""})) return false;
    }
    // The whole row is overwritten, as a mix of two users' fields would not add up. From here on `record` counts as
    // read from what is stored now, which is what a stock movement must be reckoned against.
    if (stored && tables.changed_by_others(record)) {
        // Starts from the stored row, lays the user's fields over it, then puts back the stored
        // values of the fields in never_overwritten_.
        Row ours = Row(stored).copy_from(record);
        for (const FieldName& name : never_overwritten_) ours.set(name, stored[name]);
        record = ours;
    }
    return true;
}

void FmBlank::write(Transaction& change) {
    // A form may have child buffers and no record. Everything goes through the same transaction,
    // so it is committed together.
    if (record) change.save(record);
    for (Buffer* buffer : children_) change.save(*buffer);
}

void FmBlank::report_failure(const Error& error) {
    const QString reason =
        dynamic_cast<const InUse*>(&error) ? "Запис використовується іншим" : "Помилка: " + error.message();
    dialogs.show({.text = "Неможливо обновити таблицю: " + reason, .icon = Icon::none, .caption = ""});
}

}  // namespace kriostor
