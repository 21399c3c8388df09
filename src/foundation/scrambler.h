#pragma once

#include <QString>

namespace kriostor {

/// The two constants of `pas`. What was scrambled can be read only with the same two.
struct Scrambler {
    int shift = 7;  ///< of the first character
    int step = 3;   ///< what each further character adds to it
};

/// The reversible scrambler of stored secrets: direction 1 scrambles, any other unscrambles. Blanks at the ends of
/// the text do not count. It hides a secret from a glance at the file, and no more.
QString pas(const Scrambler& scrambler, const QString& text, int direction = 1);

}  // namespace kriostor
