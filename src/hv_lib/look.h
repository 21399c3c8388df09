#pragma once

#include <QColor>
#include <QIcon>

namespace kriostor {

/// Gives the whole application its one light look, whatever the desktop's theme, and Qt's own texts in Ukrainian.
void apply_look();

/// One of our pictures, from some folder's resources/icons.
QIcon icon(const QString& name);

/// The width that so many average characters take in a widget's font.
int width_of(int characters, const QWidget& widget);

void set_text_colour(QWidget& widget, const QColor& colour);

namespace colour {
inline const QColor accent{0x15, 0x65, 0xc0};
inline const QColor alarm{0xc6, 0x28, 0x28};
inline const QColor faint{0x6b, 0x77, 0x80};
inline const QColor locked{0xf0, 0xf3, 0xf6};   ///< behind what cannot be typed into
inline const QColor focused{0xff, 0xfb, 0xe0};  ///< behind what the keys go to
}  // namespace colour

}  // namespace kriostor
