/*
 * Builds the program's frame around the desktop's area, and routes keys before the focused widget
 * sees them. A filter on the whole application offers a key first to an open menu or a lit menu
 * bar, then gives way to the front form's own keys, then tries F1 and F10, and last the menus' hot
 * keys. Commands, toolbar presses and the close box are passed to the owner through Events. dm()
 * and show_toolbar() read the session when called, so they must be called again after it changes.
 */
#include "shell/forms/main_window.h"

#include <QStatusBar>

#include "hv_lib/keys.h"
#include "hv_lib/look.h"
#include "shell/shell_commands.h"

namespace kriostor {
namespace {

void dress_as_badge(QWidget& button, BaseRole role) {
    QFont font = button.font();
    font.setBold(true);
    font.setPixelSize(20);
    button.setFont(font);
    set_text_colour(button, role == BaseRole::main ? QColor(0x2e, 0x7d, 0x32) : colour::alarm);
}

}  // namespace

// events_ must be initialised before menus_, which is given events_.run; the order of the members
// in the class ensures it.
MainWindow::MainWindow(Desktop& desktop, Events events)
    : desktop_(desktop), events_(std::move(events)), menus_(new MenuBar(desktop, events_.run)), status_(new QLabel) {
    setWindowIcon(icon("emblem"));
    setContextMenuPolicy(Qt::NoContextMenu);
    setMenuBar(menus_);
    setCentralWidget(desktop.area());
    status_->setTextFormat(Qt::PlainText);
    statusBar()->addPermanentWidget(status_);
    statusBar()->setSizeGripEnabled(false);
    // Qt's shortcuts know one keyboard layout, and forms keep the keys they get; so the menus look at keys first.
    qApp->installEventFilter(this);
}

// The child windows are the desktop's.
MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    // Takes the area back from QMainWindow, which would otherwise delete its central widget along
    // with itself.
    takeCentralWidget();
}

void MainWindow::dm() {
    menus_->dm();
    const Session& session = desktop_.session;
    status_->setText(QString(session.old_year() ? "ЗАКРИТИЙ рік: %1     %2 " : "Робочий рік: %1     %2 ")
                         .arg(QString::number(session.nyear), session.user.pcuser));
    status_->setVisible(!session.user.pclu.isEmpty());
    set_text_colour(*status_, session.old_year() ? colour::alarm : colour::faint);
}

void MainWindow::show_toolbar(std::span<const ToolButton> buttons, bool separators) {
    hide_toolbar();
    const Session& session = desktop_.session;
    toolbar_ = addToolBar("Tool Box");
    toolbar_->setMovable(false);
    toolbar_->setIconSize({24, 24});
    // front() requires at least one button in the span.
    int group = buttons.front().group;
    for (const ToolButton& button : buttons) {
        if (button.shown && !button.shown(session)) continue;
        // Hidden buttons were skipped above and do not move `group`. With groups 1, 1, 2, 2 all
        // shown, one separator is added, before the third button.
        if (std::exchange(group, button.group) != button.group && separators) toolbar_->addSeparator();
        QAction* action = toolbar_->addAction(button.tip);
        action->setStatusTip(button.tip);
        action->setEnabled(desktop_.commands.has(button.command));
        // The button is captured by reference, so the caller's array must outlive the toolbar. The
        // queued connection runs the press after the click has been dealt with; a command may
        // rebuild the toolbar, and so delete this action, which must not happen inside its own
        // signal.
        connect(
            action, &QAction::triggered, this, [this, &button] { events_.press(button); }, Qt::QueuedConnection);
        if (button.picture) {
            action->setIcon(icon(button.picture));
        } else {
            action->setText(session.pbase == BaseRole::main ? "K" : "D");
            dress_as_badge(*toolbar_->widgetForAction(action), session.pbase);
        }
    }
}

void MainWindow::hide_toolbar() {
    // The pointer is cleared as well, so has_toolbar() is right afterwards; with no toolbar the
    // delete does nothing.
    delete std::exchange(toolbar_, nullptr);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The event is refused in every case; whether the program ends is for the owner's close
    // handler to decide.
    event->ignore();
    events_.close();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // A bare Alt, as in switching the keyboard layout, must not take the focus from a document to the menu bar.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt) return true;
    if (event->type() == QEvent::MouseButtonPress) menus_->forget_keys();
    // Alt and a pad's underlined letter are the menus' own keys, not a shortcut of the bar.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->modifiers() == Qt::AltModifier &&
        watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this && !desktop_.has_modal()) {
        // An accepted ShortcutOverride tells Qt to send the key as an ordinary KeyPress rather
        // than match it to a shortcut, and that KeyPress then reaches take_key().
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        return take_key(*static_cast<QWidget*>(watched), *static_cast<QKeyEvent*>(event));
    }
    if (event->type() != QEvent::Paint || watched != desktop_.area()->viewport()) return false;
    // The backdrop is drawn here and the event swallowed, so the viewport's own painting does not
    // cover it.
    paint_background(*desktop_.area()->viewport());
    return true;
}

bool MainWindow::take_key(const QWidget& receiver, const QKeyEvent& event) {
    // Climbs from a popup through its parent menus to the widget that opened them. Only popups
    // that lead to the menu bar are served; keys in other menus, in other windows or under a modal
    // form pass untouched.
    const QWidget* owner = &receiver;
    while (qobject_cast<const QMenu*>(owner) && owner->parentWidget()) owner = owner->parentWidget();
    const bool in_menu = owner != &receiver;
    if (owner->window() != this || (in_menu && owner != menus_) || desktop_.has_modal()) return false;

    const QKeyCombination key = key_of(event);
    if (in_menu) menus_->keys_in_popup();
    if (in_menu && menus_->take_popup_key(receiver, key)) return true;
    // A lit menu bar takes every key, even one it has no use for, so nothing reaches the document
    // behind it.
    if (!in_menu && menus_->is_lit()) {
        menus_->take_lit_key(key);
        return true;
    }
    // A key that the front form has claimed beats the same key in the menus, including F1 and F10.
    if (!in_menu && desktop_.front() && desktop_.front()->has_key(key)) return false;
    if (!in_menu &&
        (key == QKeyCombination(Qt::Key_F1) || (key == QKeyCombination(Qt::Key_F10) && !desktop_.session.rrp))) {
        events_.run(key.key() == Qt::Key_F1 ? cmd::help : cmd::qu_it);
        return true;
    }
    // Plain typing is not looked up among the hot keys: F5 or Ctrl+P is offered to the menus, a
    // bare "a" goes straight to the field.
    const bool may_be_hot = key.keyboardModifiers() || (key.key() >= Qt::Key_F1 && key.key() <= Qt::Key_F12);
    return may_be_hot && menus_->take_key(key);
}

void MainWindow::paint_background(QWidget& viewport) const {
    QPainter painter(&viewport);
    painter.fillRect(viewport.rect(), desktop_.area()->background());
    QRect emblem(0, 0, 260, 260);
    emblem.moveCenter(viewport.rect().center());
    // Set after the fill, so that only the emblem is faint and the background stays opaque.
    painter.setOpacity(0.14);
    icon("emblem").paint(&painter, emblem);
}

}  // namespace kriostor
