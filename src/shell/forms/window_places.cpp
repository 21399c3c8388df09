/*
 * Keeps the places of the child windows by their titles in a JSON file. The constructor reads it
 * and starts an event filter on the MDI viewport, which passes itself on to each child added
 * there. A frame is placed at its first showing and its geometry noted when it hides; save()
 * writes the notes.
 */
#include "shell/forms/window_places.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace kriostor {
namespace {

constexpr const char* first_place = "first_place";

bool is_preview(const QMdiSubWindow& frame) {
    return dynamic_cast<PreviewForm*>(frame.widget()) != nullptr;
}

}  // namespace

WindowPlaces::WindowPlaces(Desktop& desktop, QString path) : desktop_(desktop), path_(std::move(path)) {
    try {
        // If the file cannot be read, places_ stays empty and windows open where Qt puts them.
        places_ = QJsonDocument::fromJson(desktop.session.host.read_file(path_)).object();
    } catch (const Error&) {
    }
    desktop.area()->viewport()->installEventFilter(this);
}

void WindowPlaces::save() const {
    try {
        if (changed_) desktop_.session.host.write_file(path_, QJsonDocument(places_).toJson());
    } catch (const Error&) {
    }
}

bool WindowPlaces::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ChildAdded && watched == desktop_.area()->viewport()) {
        // A child may still be under construction when it is announced, so its type is tested
        // later, on its own events.
        static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
    }
    auto* frame = qobject_cast<QMdiSubWindow*>(watched);
    if (!frame) return false;
    const QVariant first = frame->property(first_place);
    if (event->type() == QEvent::Show && !first.isValid()) {
        place(*frame);
        // Also the mark that the frame has been placed. On hiding, a geometry equal to this one is
        // not noted, as the user has moved nothing.
        frame->setProperty(first_place, frame->geometry());
    } else if (event->type() == QEvent::Hide && !is_preview(*frame) && !frame->isMinimized() && !frame->isMaximized() &&
               first != frame->geometry()) {
        places_[frame->windowTitle()] = QJsonArray{frame->x(), frame->y(), frame->width(), frame->height()};
        changed_ = true;
    }
    // The filter only watches: false lets each event go on to its receiver.
    return false;
}

void WindowPlaces::place(QMdiSubWindow& frame) const {
    const QRect room = desktop_.area()->viewport()->rect();
    if (is_preview(frame)) {
        const QSize window = frame.window()->size();
        // In a 1920 x 1080 window the width is (1080 - 35) * 11 / 10 = 1149; it is then raised to
        // the minimum if needed and cut to the viewport.
        const int width = (window.height() - 35) * (window.width() >= 1500 ? 11 : 12) / 10;
        frame.setGeometry(QRect({}, QSize(width, room.height()).expandedTo(frame.minimumSizeHint())) & room);
        return;
    }
    const QJsonArray kept = places_[frame.windowTitle()].toArray();
    if (kept.size() != 4) return;
    const QRect place(QPoint(kept[0].toInt(), kept[1].toInt()),
                      QSize(kept[2].toInt(), kept[3].toInt()).expandedTo(frame.minimumSizeHint()));
    // A place that no longer fits wholly into the viewport, say after the main window shrank, is
    // ignored.
    if (room.contains(place)) frame.setGeometry(place);
}

}  // namespace kriostor
