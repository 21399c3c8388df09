#include "shell/forms/menu_bar.h"

#include "foundation/menu_commands.h"
#include "hv_lib/look.h"
#include "shell/menus.h"
#include "shell/shell_commands.h"
#include "shell/tool_buttons.h"

namespace kriostor {
namespace {

bool has_key(const Bar& bar, QKeyCombination key) {
    return !bar.hot_key.isEmpty() && QKeySequence::fromString(bar.hot_key)[0] == key;
}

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

QString without_mnemonic(QString text) {
    return text.replace('&', "&&");
}

void empty(QWidget& menu) {
    for (QAction* action : menu.actions()) {
        menu.removeAction(action);
        (action->menu() ? static_cast<QObject*>(action->menu()) : action)->deleteLater();
    }
}

}  // namespace

MenuBar::MenuBar(Desktop& desktop, RunCommand run) : desktop_(desktop), run_(std::move(run)) {
    setNativeMenuBar(false);
    // The style marks only a pad whose popup is open, and the user could not see that the keys are still in the menu.
    setStyleSheet("QMenuBar { border: none; background: palette(window) }"
                  "QMenuBar::item { padding: 3px 8px; background: transparent }"
                  "QMenuBar::item:selected { background: #cfe1f5 }"
                  "QMenuBar::item:disabled { color: #a6a6a6 }");
}

void MenuBar::dm() {
    empty(*this);
    pads_ = menu_pads(desktop_.session, desktop_.commands);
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
        connect(popup, &QMenu::aboutToShow, popup, [this, popup, bars = bar.popup] { fill(*popup, bars); });
        action = popup->menuAction();
        if (runs(bar.popup.front(), cmd::next_window)) action->setStatusTip("Управління вікнами");
    }
    action->setText(without_mnemonic(bar.prompt) +
                    (is_pad || bar.hot_key.isEmpty() ? "" : '\t' + bar.hot_key.toUpper()));
    action->setSeparator(is_separator(bar));
    action->setEnabled(can_choose(bar, desktop_.session, desktop_.commands));
    action->setCheckable(static_cast<bool>(bar.checked));
    action->setChecked(bar.checked && bar.checked(desktop_.session));
    if (!is_pad) action->setIcon(picture_of(bar));
    menu.addAction(action);
}

void MenuBar::fill(QMenu& menu, const std::vector<Bar>& bars) {
    empty(menu);
    for (const Bar& bar : bars) {
        if (is_shown(bar, desktop_.session)) add_bar(menu, bar);
    }
    if (runs(bars.front(), cmd::next_window)) list_windows(menu);
}

void MenuBar::list_windows(QMenu& menu) {
    menu.actions().front()->setStatusTip("Наступне вікно");
    menu.addSeparator();
    for (FmBlank* form : desktop_.forms()) {
        QAction* action = menu.addAction(without_mnemonic(form->windowTitle()));
        action->setCheckable(true);
        action->setChecked(form == desktop_.front());
        connect(action, &QAction::triggered, form, [this, form] { desktop_.bring_forward(*form); });
    }
}

bool MenuBar::take_key(QKeyCombination key) {
    if (open_pad(key)) return true;
    const Bar* bar = QApplication::activePopupWidget() ? nullptr : bar_with_key(pads_, key);
    if (bar) run_(bar->command);
    return bar != nullptr;
}

bool MenuBar::open_pad(QKeyCombination key) {
    const QList<QAction*> pads = actions();
    const qsizetype open = QApplication::activePopupWidget() || hasFocus() ? pads.indexOf(activeAction()) : -1;
    for (qsizetype step = 1; step <= pads.size(); ++step) {
        const qsizetype place = (open + step) % pads.size();
        if (!has_key(pads_[place], key) || !pads[place]->isEnabled()) continue;
        setActiveAction(pads[place]);
        if (QMenu* popup = pads[place]->menu()) {
            QKeyEvent to_first_bar(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            if (!popup->activeAction()) QApplication::sendEvent(popup, &to_first_bar);
        } else {
            run_(pads_[place].command);
            setActiveAction(nullptr);
        }
        return true;
    }
    return false;
}

const Bar* MenuBar::bar_with_key(const std::vector<Bar>& bars, QKeyCombination key) const {
    for (const Bar& bar : bars) {
        if (!can_choose(bar, desktop_.session, desktop_.commands)) continue;
        if (bar.popup.empty() && has_key(bar, key)) return &bar;
        if (const Bar* inner = bar_with_key(bar.popup, key)) return inner;
    }
    return nullptr;
}

}  // namespace kriostor
