#pragma once

namespace kriostor {

/// Switches the keyboard layout: 1 English, 2 German, 3 French, 4 Russian, anything else Ukrainian.
/// Only Windows lets a program choose a layout by its language; elsewhere the user's own choice stands.
void key_ukr(int layout = 5);

}  // namespace kriostor
