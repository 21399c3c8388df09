/*
 * Reduces a key event to the form that shortcuts are compared in, and tells typed characters from
 * commands.
 */
#include "hv_lib/keys.h"

namespace kriostor {

QKeyCombination key_of(const QKeyEvent& event) {
    static const QString cyrillic = "ЙЦУКЕНГШЩЗФІЫВАПРОЛДЯЧСМИТЬ";
    static const QString latin = "QWERTYUIOPASSDFGHJKLZXCVBNM";

    int key = event.key() == Qt::Key_Enter ? Qt::Key_Return : event.key();
    Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (key < 0x10000) {
        modifiers &= ~Qt::ShiftModifier;
        // The two strings run in parallel, so they must keep the same length: "І" and "Ы" both
        // stand for S, hence its double in `latin`.
        if (const auto place = cyrillic.indexOf(QChar(key).toUpper()); place >= 0) key = latin[place].unicode();
    }
    if (key == Qt::Key_Backtab) modifiers &= ~Qt::ShiftModifier;
    return QKeyCombination(modifiers, static_cast<Qt::Key>(key));
}

bool is_typing(const QKeyEvent& event) {
    return !event.text().isEmpty() && event.text().front().isPrint() && !(event.modifiers() & Qt::ControlModifier);
}

}  // namespace kriostor
