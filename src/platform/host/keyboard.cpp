/*
 * Switches the calling thread to a keyboard layout by its Windows language number, and does
 * nothing on other systems.
 */
#include "platform/host/keyboard.h"

#include <QString>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace kriostor {

void key_ukr([[maybe_unused]] int layout) {
#ifdef Q_OS_WIN
    constexpr quintptr languages[] = {1033, 1031, 1036, 1049, 1058};
    const quintptr wanted = languages[layout >= 1 && layout <= 4 ? layout - 1 : 4];
    if (HIWORD(reinterpret_cast<quintptr>(GetKeyboardLayout(0))) == wanted) return;
    if (ActivateKeyboardLayout(reinterpret_cast<HKL>(wanted), 0)) return;
    // The layout's name is its number in eight hex digits: 1058 gives 00000422.
    LoadKeyboardLayoutW(QString("%1").arg(wanted, 8, 16, QChar('0')).toStdWString().c_str(), KLF_ACTIVATE);
#endif
}

}  // namespace kriostor
