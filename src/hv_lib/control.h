#pragma once

#include <QKeyEvent>
#include <QLabel>
#include <functional>
#include <vector>

namespace kriostor {

class FmBlank;

using Action = std::function<void()>;
using Test = std::function<bool()>;

/// When a control can be used. A form without a record bar counts as always editing.
enum class When { editing, browsing, on_record, always };

/// A widget with its label, its place in the form's order of entry and its events.
///
/// The form, not Qt, moves the focus from control to control. So an event may open a dialog, refuse or move the
/// focus itself, and it runs exactly once. After every event the form refreshes all its controls.
class Control {
public:
    Control(FmBlank& form, QWidget* widget, const QString& label, When when);
    virtual ~Control() = default;

    QWidget* widget() const { return widget_; }
    QLabel* label() const { return label_; }

    /// What a test or another form calls it by: its label or caption, else its tooltip.
    virtual QString name() const;
    bool is_enabled() const;
    bool is_visible() const { return !visible_when_ || visible_when_(); }
    /// Disables it for good, as for a user who lacks the right.
    void lock() {
        enabled_when_ = [] { return false; };
    }
    /// Takes the focus, without the leaving events of the control that has it.
    void focus();

protected:
    friend class FmBlank;

    /// Shows the bound value. Typing that is not stored yet stays.
    virtual void show_value() {}
    /// Hands typing over to the bound value; false or an Error keeps the focus here.
    virtual bool store() { return true; }
    virtual void drop_typing() {}
    virtual void show_enabled(bool enabled) { widget_->setEnabled(enabled); }
    virtual void take_focus() { widget_->setFocus(Qt::TabFocusReason); }
    /// Whether the widget needs a key that would otherwise be the form's.
    virtual bool wants(const QKeyEvent&) const { return false; }
    /// Sees a key before the form does; true when it is dealt with.
    virtual bool handle_key(QKeyEvent&) { return false; }

    /// To be called when the user has changed the value.
    void changed();

    FmBlank& form_;
    QWidget* widget_;
    QLabel* label_ = nullptr;
    When when_;
    bool tab_stop_ = true;
    bool takes_focus_ = true;
    Test enabled_when_;
    Test visible_when_;
    Test check_;
    Action on_enter_;
    Action on_leave_;
    Action on_change_;
    std::vector<std::pair<QKeyCombination, Action>> keys_;
};

/// The settings that every control has, each returning the control as its own type so that they chain in any order.
template <class Self, class Base = Control>
class Chained : public Base {
public:
    using Base::Base;

    /// Also what a screen reader says of a control whose caption is a mere sign, as "X" or "...".
    Self& tip(const QString& text) {
        this->widget_->setToolTip(text);
        this->widget_->setAccessibleDescription(text);
        return self();
    }
    Self& when(When when) { return this->when_ = when, self(); }
    Self& enabled_when(Test test) { return this->enabled_when_ = std::move(test), self(); }
    Self& visible_when(Test test) { return this->visible_when_ = std::move(test), self(); }
    /// Reached by the mouse or by focus() only.
    Self& skip_tab() { return this->tab_stop_ = false, self(); }

    Self& on_enter(Action action) { return this->on_enter_ = std::move(action), self(); }
    /// Runs on leaving, with the typed value stored. False keeps the focus here; the test gives its own message.
    Self& check(Test test) { return this->check_ = std::move(test), self(); }
    /// Runs after the check, whether or not the value has changed.
    Self& on_leave(Action action) { return this->on_leave_ = std::move(action), self(); }
    /// Runs as soon as the user changes the value.
    Self& on_change(Action action) { return this->on_change_ = std::move(action), self(); }
    /// A key that acts while this control has the focus.
    Self& key(QKeyCombination key, Action action) { return this->keys_.emplace_back(key, std::move(action)), self(); }

private:
    Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace kriostor
