#pragma once

#include <QJsonObject>
#include <QMdiSubWindow>

#include "foundation/forms/desktop.h"

namespace kriostor {

/// Opens a child window where it was last left on this PC, and a preview in the top left corner.
class WindowPlaces : public QObject {
public:
    /// A missing or damaged file is an empty one.
    WindowPlaces(Desktop& desktop, QString path);
    /// Best effort: nobody is kept from leaving by a window's position.
    void save() const;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void place(QMdiSubWindow& frame) const;

    Desktop& desktop_;
    QString path_;
    QJsonObject places_;  ///< by caption
    bool changed_ = false;
};

}  // namespace kriostor
