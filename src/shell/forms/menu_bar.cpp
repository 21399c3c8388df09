/*
 * Turns the tree of Bar records into Qt menus and routes keys to them. dm() builds the pads at the
 * top, while the bars inside a popup are made anew each time it is about to show. A chosen bar, a
 * hot key or a pad without a popup ends in run_ with its command. The key handling needs pads_ and
 * actions() to run in step, index for index. by_keys_ tells that the keyboard is at work in the
 * menu, and focus_before_ holds the widget that gets the focus back afterwards.
 */
#include "shell/forms/menu_bar.h"

#include "foundation/menu_commands.h"
#include "hv_lib/keys.h"
#include "hv_lib/look.h"
#include "shell/menus.h"
#include "shell/shell_commands.h"
#include "shell/tool_buttons.h"

namespace kriostor {
namespace {

// Only the first combination of the hot key counts, and a bar without one matches no key.
bool has_key(const Bar& bar, QKeyCombination key) {
    return !bar.hot_key.isEmpty() && QKeySequence::fromString(bar.hot_key)[0] == key;
}

// Commands are compared by the text of their names. The null test comes first, since a string_view
// cannot be made from a null pointer.
bool runs(const Bar& bar, Command<> command) {
    return bar.command.name && std::string_view(bar.command.name) == command.name;
}

/// A bar without a picture of its own wears that of the toolbar button that does the same.
QIcon picture_of(const Bar& bar) {
    if (bar.picture) return icon(bar.picture);
    for (const ToolButton& button : tool_buttons()) {
        if (button.picture && runs(bar, button.command)) return icon(button.picture);
    }
    return {};
}

// Qt takes a single & in a menu text for the mnemonic mark and shows a doubled one as a plain &:
// "A & B" becomes "A && B".
QString without_mnemonic(QString text) {
    return text.replace('&', "&&");
}

/// A pad's prompt with the letter of its Alt key underlined: the letter itself, or the Cyrillic one on that key.
QString with_mnemonic(const QString& prompt, const QString& hot_key) {
    const QKeyCombination key = QKeySequence::fromString(hot_key)[0];
    for (qsizetype place = 0; place < prompt.size(); ++place) {
        const QKeyEvent typed(QEvent::KeyPress, prompt[place].toUpper().unicode(), Qt::NoModifier);
        if (prompt[place].isLetter() && key_of(typed).key() == key.key()) {
            return without_mnemonic(prompt.left(place)) + '&' + without_mnemonic(prompt.mid(place));
        }
    }
    return without_mnemonic(prompt);
}

void empty(QWidget& menu) {
    // actions() returns a list of its own, so removing while looping skips nothing. Deletion is
    // deferred because the menu may still be handling one of these actions. A popup is deleted
    // instead of its menu action, which belongs to it.
    for (QAction* action : menu.actions()) {
        menu.removeAction(action);
        (action->menu() ? static_cast<QObject*>(action->menu()) : action)->deleteLater();
    }
}

}  // namespace

MenuBar::MenuBar(Desktop& desktop, RunCommand run) : desktop_(desktop), run_(std::move(run)) {
    setNativeMenuBar(false);
    // The style marks only a pad whose popup is open, and the user could not see that the keys are still in the menu.
    // A bar chosen, or a click, ends the work of the keys; the mouse then lights pads only while it is over them.
    connect(this, &QMenuBar::triggered, this, [this] { by_keys_ = false; });
    setStyleSheet("QMenuBar { border: none; background: palette(window) }"
                  "QMenuBar::item { padding: 3px 8px; background: transparent }"
                  "QMenuBar::item:selected { background: #cfe1f5 }"
                  "QMenuBar::item:disabled { color: #a6a6a6 }");
}

void MenuBar::dm() {
    empty(*this);
    pads_ = menu_pads(desktop_.session, desktop_.commands);
    // No pad is skipped here, so pads_[i] describes actions()[i]; open_pad and take_lit_key index
    // both with one number.
    for (const Bar& pad : pads_) add_bar(*this, pad);
}

void MenuBar::add_bar(QWidget& menu, const Bar& bar) {
    const bool is_pad = &menu == this;
    QAction* action = nullptr;
    if (bar.popup.empty()) {
        action = new QAction(&menu);
        // Queued: the command may rebuild the very menu that it was chosen from.
        connect(
            action, &QAction::triggered, this, [this, command = bar.command] { run_(command); }, Qt::QueuedConnection);
        if (runs(bar, cmd::qx_toolbar)) action->setStatusTip("Показати / сховати панель інструментів");
    } else {
        auto* popup = new QMenu(&menu);
        // The popup keeps its own copy of its bars and refills itself on each showing. Nested
        // popups arise the same way, since fill() calls add_bar again.
        connect(popup, &QMenu::aboutToShow, popup, [this, popup, bars = bar.popup] { fill(*popup, bars); });
        action = popup->menuAction();
        if (runs(bar.popup.front(), cmd::next_window)) action->setStatusTip("Управління вікнами");
    }
    // In a popup Qt sets the text after the tab in the shortcut column but registers no shortcut
    // for it; the key itself comes through take_key.
    action->setText(is_pad
                        ? with_mnemonic(bar.prompt, bar.hot_key)
                        : without_mnemonic(bar.prompt) + (bar.hot_key.isEmpty() ? "" : '\t' + bar.hot_key.toUpper()));
    action->setSeparator(is_separator(bar));
    action->setEnabled(can_choose(bar, desktop_.session, desktop_.commands));
    action->setCheckable(static_cast<bool>(bar.checked));
    // bar.checked may be empty, so it is tested before it is called.
    action->setChecked(bar.checked && bar.checked(desktop_.session));
    if (!is_pad) action->setIcon(picture_of(bar));
    menu.addAction(action);
}

void MenuBar::fill(QMenu& menu, const std::vector<Bar>& bars) {
    empty(menu);
    for (const Bar& bar : bars) {
        if (is_shown(bar, desktop_.session)) add_bar(menu, bar);
    }
    // The window list is known by its first bar. front() needs at least one bar, and add_bar makes
    // a popup only for a list that has some.
    if (runs(bars.front(), cmd::next_window)) list_windows(menu);
}

void MenuBar::list_windows(QMenu& menu) {
    menu.actions().front()->setStatusTip("Наступне вікно");
    menu.addSeparator();
    for (FmBlank* form : desktop_.forms()) {
        QAction* action = menu.addAction(without_mnemonic(form->windowTitle()));
        action->setCheckable(true);
        action->setChecked(form == desktop_.front());
        // With the form as context the connection ends when the form is destroyed, so the captured
        // pointer is not used after that.
        connect(action, &QAction::triggered, form, [this, form] { desktop_.bring_forward(*form); });
    }
}

bool MenuBar::take_key(QKeyCombination key) {
    if (open_pad(key)) return true;
    const Bar* bar = QApplication::activePopupWidget() ? nullptr : bar_with_key(pads_, key);
    // run_ takes the command by value and bar is afterwards only compared with null, so the
    // command may rebuild pads_ through dm().
    if (bar) run_(bar->command);
    return bar != nullptr;
}

bool MenuBar::open_pad(QKeyCombination key) {
    const QList<QAction*> pads = actions();
    const bool in_bar = QApplication::activePopupWidget() || hasFocus() || is_lit();
    // The search starts after the active pad and wraps round to it last; with -1 it starts at pad
    // 0. If pads 1 and 3 of four share a key and 1 is active, pads 2 and 3 are tried and 3 is lit;
    // the next press tries 0 and then 1.
    const qsizetype open = in_bar ? pads.indexOf(activeAction()) : -1;
    for (qsizetype step = 1; step <= pads.size(); ++step) {
        const qsizetype place = (open + step) % pads.size();
        if (!has_key(pads_[place], key) || !pads[place]->isEnabled()) continue;
        // Another pad with the same letter is only lit, as on Windows; the first one with it acts at once.
        if (pads[place]->menu() || in_bar) {
            light(place);
        } else {
            // The light goes out first, so the command starts with the focus given back.
            put_out();
            run_(pads_[place].command);
        }
        return true;
    }
    return false;
}

bool MenuBar::is_lit() const {
    // An active pad alone is not enough, as the mouse can make one active too.
    return by_keys_ && activeAction() && !QApplication::activePopupWidget();
}

void MenuBar::light(qsizetype place) {
    // Remembered only when the work of the keys begins; a later step from pad to pad would store a
    // widget of the menu itself.
    if (!by_keys_) focus_before_ = QApplication::focusWidget();
    by_keys_ = true;
    QAction* pad = actions()[place];
    setActiveAction(pad);
    if (QMenu* popup = pad->menu()) {
        QKeyEvent to_first_bar(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        // setActiveAction has opened the popup but marked no bar in it; a made-up Down key marks
        // the first. A popup with a marked bar keeps it.
        if (!popup->activeAction()) QApplication::sendEvent(popup, &to_first_bar);
    }
}

void MenuBar::put_out() {
    by_keys_ = false;
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    setActiveAction(nullptr);
    // The focus returns only from the bar or from nowhere: if another widget has taken it, it
    // stays there. The QPointer is null once the old widget is gone.
    if (focus_before_ && (hasFocus() || !QApplication::focusWidget())) focus_before_->setFocus(Qt::OtherFocusReason);
}

qsizetype MenuBar::next_pad(qsizetype from, int direction) const {
    const QList<QAction*> pads = actions();
    for (qsizetype step = 1; step <= pads.size(); ++step) {
        // Adding size * step keeps the dividend from going negative, as % would then give a
        // negative index. From pad 0 of five to the left: (0 - 1 + 5) % 5 = 4, then (0 - 2 + 10) %
        // 5 = 3.
        const qsizetype place = (from + direction * step + pads.size() * step) % pads.size();
        if (pads[place]->isEnabled()) return place;
    }
    return from;
}

void MenuBar::take_lit_key(QKeyCombination key) {
    const qsizetype place = actions().indexOf(activeAction());
    // A key with a modifier becomes Key_unknown here and so falls to the default branch.
    switch (key.keyboardModifiers() == Qt::NoModifier ? key.key() : Qt::Key_unknown) {
        case Qt::Key_Left:
        case Qt::Key_Right: return light(next_pad(place, key.key() == Qt::Key_Left ? -1 : +1));
        case Qt::Key_Return:
        case Qt::Key_Space:
        case Qt::Key_Down:
        case Qt::Key_Up:
            if (actions()[place]->menu()) return light(place);
            put_out();
            // place was found before put_out(), which clears the active action.
            return run_(pads_[place].command);
        case Qt::Key_Escape: return put_out();
        default:
            // A letter alone does what it does with Alt, as the underlined letters promise.
            open_pad(key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z && !key.keyboardModifiers()
                         ? Qt::AltModifier | key.key()
                         : key);
    }
}

bool MenuBar::take_popup_key(const QWidget& popup, QKeyCombination key) {
    // Only a pad's popup has the bar as its parent; a nested one has its menu, so Esc there is
    // refused and left to the caller.
    if (key != QKeyCombination(Qt::Key_Escape) || popup.parentWidget() != this) return false;
    put_out();
    return true;
}

// Searches depth first, and a popup that cannot be chosen hides all its bars. The pointer leads
// into the given list, so it holds only until dm() replaces pads_.
const Bar* MenuBar::bar_with_key(const std::vector<Bar>& bars, QKeyCombination key) const {
    for (const Bar& bar : bars) {
        if (!can_choose(bar, desktop_.session, desktop_.commands)) continue;
        if (bar.popup.empty() && has_key(bar, key)) return &bar;
        if (const Bar* inner = bar_with_key(bar.popup, key)) return inner;
    }
    return nullptr;
}

}  // namespace kriostor
