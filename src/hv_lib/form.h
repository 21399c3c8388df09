#pragma once

#include <QWidget>
#include <memory>

#include "hv_lib/controls.h"
#include "hv_lib/grid.h"
#include "hv_lib/layout.h"
#include "platform/host/dialogs.h"
#include "platform/store/transaction.h"

namespace kriostor {

class Windows;

/// How the saving of an edit ended.
enum class Saving {
    done,
    declined,  ///< the user would not overwrite another user's change
    failed,    ///< the user has been told why; nothing is written and the edit is as it was
};

/// The base of every window. It is shown in the main window by Windows::open, or modally by exec().
///
/// A form keeps its state in members, and its controls are bound to them. Every event runs through act(), which
/// reports an Error and then refreshes the controls, so an event only changes the state.
class FmBlank : public QWidget {
public:
    FmBlank(Windows& windows, const QString& caption);
    ~FmBlank() override;

    /// The row that a control made from a bare field is bound to.
    Row record;

    /// Shows the form modally and waits. True when it was closed by accept().
    bool exec();
    void accept();
    /// Closes whatever the form is doing.
    void close_form();
    /// The window's close box.
    void request_close();
    bool is_closed() const { return closed_; }
    virtual bool editing() const { return true; }

    void act(const Action& event);
    void refresh();
    /// Finishes the focused control: its typing, its check and its leaving event. False when it refuses.
    bool leave();
    bool store_typing();
    /// Tab (+1) or Shift+Tab (-1).
    void step(int direction);

    /// A key of the whole form, which acts when the focused control does not want it. Letters work in both layouts.
    void key(QKeyCombination key, Action action);
    bool has_key(QKeyCombination key) const;

    const std::vector<Control*>& controls() const { return order_; }
    Control* focused() const { return focused_; }
    Windows& windows() const { return windows_; }

    // The controls. Each must be placed in the body.

    Box& field(const QString& label, Binding binding);
    Box& shown(const QString& label, Binding binding) { return field(label, std::move(binding)).read_only(); }
    /// A computed text that takes the rest of its row.
    Box& shown(const QString& label, std::function<QString()> text, int least_width = 20);
    Memo& memo(const QString& label, Binding binding, int lines = 3);
    CheckBox& check_box(const QString& caption, Binding binding);
    Spin& spin(const QString& label, Binding binding, int least, int most);
    DropDown& drop_down(const QString& label, Binding binding, Choices choices);
    OptionGroup& option_group(const QString& label, Binding binding, const QStringList& captions,
                              Qt::Orientation orientation = Qt::Vertical);
    Button& button(const QString& caption, Action action) { return make<Button>(caption, std::move(action)); }
    Button& picture_button(const QString& icon_name, const QString& tip, Action action);
    /// A box with "..." beside it.
    Item with_picker(Box& box, Action pick) { return row({box, button("...", std::move(pick)).beside(box)}); }
    Label& label(const QString& text);
    Label& label(std::function<QString()> text) { return make<Label>(std::move(text)); }
    Label& heading(const QString& text) { return label(text).title(); }
    Grid& grid(std::vector<Row>& rows, std::vector<GridColumn> columns) { return make<Grid>(rows, std::move(columns)); }
    /// A dialog's closing row. Without an action of its own the first button accepts.
    Item choice_buttons(Action confirm = {}, const QString& caption = "Зробити вибір");

    /// Any other kind of control.
    template <class Kind, class... Arguments>
    Kind& make(Arguments&&... arguments) {
        auto control = std::make_unique<Kind>(*this, std::forward<Arguments>(arguments)...);
        return static_cast<Kind&>(*controls_.emplace_back(std::move(control)));
    }
    Binding bound(Binding binding);

protected:
    void set_body(const Item& body);
    /// Keeps a table open, shared, until the form closes.
    void use(const TableRef& table);
    /// The same exclusively, in place of every table that the form has open. Throws InUse.
    void use_alone(const TableRef& table);
    /// An edit copy that is saved with `record`.
    void child(Buffer& buffer) { children_.push_back(&buffer); }
    /// Running figures of `record`: when the user overwrites another's change, these stay as stored.
    void never_overwrite(std::vector<FieldName> fields) { never_overwritten_ = std::move(fields); }

    /// Saves the edit wholly or not at all. The changed rows are locked and compared first, and the user is asked,
    /// once per table, before another user's change is overwritten.
    Saving updaterows();
    /// What updaterows() commits: `record` and the children. It must ask the user nothing.
    virtual void write(Transaction& change);
    void report_failure(const Error& error);

    /// The form has come to the front, for the first time or again.
    virtual void activated() {}
    virtual void escape() { request_close(); }
    virtual bool may_close() { return true; }
    virtual void closing() {}
    /// Where the window stands in the room of the child windows, whether it opens among them or over a modal form;
    /// an empty one lets it be centred at its own size.
    virtual QRect placement(QRect) const { return {}; }
    /// Where the focus goes at first, and when its control can no longer have it.
    virtual Control* home_control() const;
    void drop_typing();

    Tables& tables;
    Dialogs& dialogs;

private:
    friend class Control;
    friend class Windows;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool) override { return true; }

    void resume();
    void enter(Control& control);
    void show_focus();
    bool can_focus(const Control& control) const;
    bool pressed(Control& control, const QMouseEvent& event);
    bool control_key(Control& control, QKeyEvent& event);
    bool form_key(const QKeyEvent& event);
    bool settle_conflicts(std::vector<Hold>& locks);

    Windows& windows_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<Control*> order_;
    std::vector<std::pair<QKeyCombination, Action>> keys_;
    std::vector<Hold> uses_;
    std::vector<Buffer*> children_;
    std::vector<FieldName> never_overwritten_;
    Control* focused_ = nullptr;
    int focus_moves_ = 0;
    int depth_ = 0;
    bool leaving_ = false;
    bool started_ = false;
    bool accepted_ = false;
    bool closed_ = false;
};

}  // namespace kriostor
