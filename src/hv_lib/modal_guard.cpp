/*
 * Filters the whole application's events and catches user input that reaches a window behind the
 * front form. The front form is raised and activated; a key press is handed on to it, while
 * clicks, wheel turns and close requests are dropped.
 */
#include "hv_lib/modal_guard.h"

#include <QApplication>
#include <QWindow>

#include "hv_lib/windows.h"

namespace kriostor {

ModalGuard::ModalGuard(Windows& windows) : windows_(windows) {
    qApp->installEventFilter(this);
}

bool ModalGuard::is_left_behind(const QWindow& window) const {
    const FmBlank* front = windows_.front();
    if (!front || &window == front->window()->windowHandle()) return false;
    // A closed dialog's window can still receive keys, so a hidden window counts even with no
    // modal form open.
    if (!window.isVisible()) return true;
    const auto is_shown_in = [&](const QWidget* widget) { return widget->window()->windowHandle() == &window; };
    return windows_.has_modal() && (is_shown_in(windows_.area()) || std::ranges::any_of(windows_.forms(), is_shown_in));
}

bool ModalGuard::eventFilter(QObject* watched, QEvent* event) {
    using enum QEvent::Type;
    constexpr std::array guarded = {KeyPress, MouseButtonPress, MouseButtonDblClick, Wheel, ContextMenu, Close};
    if (!event->spontaneous() || !watched->isWindowType() || std::ranges::count(guarded, event->type()) == 0)
        return false;
    // Message boxes and menus are Qt's own affair.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return false;
    if (!is_left_behind(*static_cast<QWindow*>(watched))) return false;

    FmBlank& front = *windows_.front();
    front.window()->raise();
    front.window()->activateWindow();
    // An event sent by sendEvent() is no longer spontaneous, so this filter lets it through the
    // second time.
    if (event->type() == KeyPress) QApplication::sendEvent(front.focusWidget() ? front.focusWidget() : &front, event);
    event->ignore();
    return true;
}

}  // namespace kriostor
