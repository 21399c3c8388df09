#pragma once

// The base controls. A form makes them through its own functions: field(), check_box(), button() and so on.

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "hv_lib/binding.h"
#include "hv_lib/control.h"
#include "hv_lib/editor.h"

namespace kriostor {

/// A one-line box for a text, a number or a date: `tbox`, `tbox_sum`, `tboxdata`, and read-only `tboxnotenabl`.
class Box : public Chained<Box> {
public:
    Box(FmBlank& form, const QString& label, Binding binding);

    Box& width(int characters);
    /// Takes whatever width is left in its row.
    Box& stretch();
    Box& read_only();
    Box& bold();
    Box& password();
    /// A code or a document number, which is stored right-aligned in its field.
    Box& code();
    /// Stores at every key, so that on_change sees the text as it is typed.
    Box& live();

    /// The text in the box, stored or not.
    QString text() const { return editor_->text(); }

protected:
    void show_value() override;
    bool store() override;
    void drop_typing() override;
    void take_focus() override;
    bool wants(const QKeyEvent& event) const override;

private:
    Value bound_value() const;

    Editor* editor_;
    Binding binding_;
    bool code_ = false;
    bool live_ = false;
};

/// `ebox`: text of several lines. Enter breaks the line; Tab leaves.
class Memo : public Chained<Memo> {
public:
    Memo(FmBlank& form, const QString& label, Binding binding, int lines);

protected:
    void show_value() override;
    void show_enabled(bool enabled) override;
    bool wants(const QKeyEvent& event) const override;

private:
    void take_typing();

    QPlainTextEdit* edit_;
    Binding binding_;
};

/// `chbox`: a flag, or a number that is ticked at 1. Its caption is bold and coloured while ticked, so that the state
/// reads in a form that is only being browsed.
class CheckBox : public Chained<CheckBox> {
public:
    CheckBox(FmBlank& form, const QString& caption, Binding binding);

    CheckBox& red();
    QString name() const override;

protected:
    void show_value() override;
    bool wants(const QKeyEvent& event) const override;

private:
    QCheckBox* box_;
    Binding binding_;
    bool red_ = false;
};

/// `spin`, and with the range 1 to 12 `spinmis`.
class Spin : public Chained<Spin> {
public:
    Spin(FmBlank& form, const QString& label, Binding binding, int least, int most);

protected:
    void show_value() override;
    bool store() override;
    void take_focus() override;
    bool wants(const QKeyEvent& event) const override;

private:
    QSpinBox* spin_;
    Binding binding_;
    int shown_ = -1;
};

struct Choice {
    Value value;
    QString text;
    bool operator==(const Choice&) const = default;
};
using Choices = std::function<std::vector<Choice>()>;

/// A drop-down list that shows a name and stores its value. The entries are asked for anew at every refresh.
class DropDown : public Chained<DropDown> {
public:
    DropDown(FmBlank& form, const QString& label, Binding binding, Choices choices);

    DropDown& width(int characters);

protected:
    void show_value() override;
    bool wants(const QKeyEvent& event) const override;

    QComboBox* combo_;
    Binding binding_;
    Choices source_;
    std::vector<Choice> choices_;
};

/// One of several options, stored as its number from 1.
class OptionGroup : public Chained<OptionGroup> {
public:
    OptionGroup(FmBlank& form, const QString& label, Binding binding, const QStringList& captions,
                Qt::Orientation orientation);

    /// One option can be chosen only while the test holds.
    OptionGroup& option_enabled_when(int number, Test test);

protected:
    void show_value() override;
    void take_focus() override;
    bool handle_key(QKeyEvent& event) override;

private:
    void choose(int number);

    std::vector<QRadioButton*> buttons_;
    std::vector<std::pair<QRadioButton*, Test>> conditions_;
    Binding binding_;
};

/// `cmdbutton`. Pressing it first leaves the focused control, which may refuse; a click does not take the focus.
class Button : public Chained<Button> {
public:
    Button(FmBlank& form, const QString& caption, Action action);

    Button& picture(const QString& icon_name);
    /// A key of the whole form that presses the button while it is enabled, shown or not.
    Button& hot_key(QKeyCombination key);
    /// For "..." and the like: while `box` has the focus its typing is stored, but its leaving events do not run.
    Button& beside(const Control& box);
    /// For Cancel: the focused box is not looked at.
    Button& cancels();

    /// Does nothing while disabled.
    void press();
    QString name() const override;

protected:
    bool handle_key(QKeyEvent& event) override;

private:
    QPushButton* button_;
    Action action_;
    const Control* beside_ = nullptr;
    bool cancels_ = false;
    QString picture_;
};

/// `lbl` and `lbltitle`: a text that is not a control's label.
class Label : public Chained<Label> {
public:
    Label(FmBlank& form, std::function<QString()> text);

    Label& bold();
    Label& coloured(const QColor& colour);
    Label& title();
    Label& wrapped();
    QString name() const override { return text_(); }

protected:
    void show_value() override;

private:
    QLabel* shown_;
    std::function<QString()> text_;
};

}  // namespace kriostor
