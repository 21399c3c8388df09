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

/// For a field that may also be filled in by hand, such as the FTP password: scrambled, with a mark that says so.
/// An empty text and one that bears the mark stay as they are.
QString protect(const Scrambler& scrambler, const QString& text);
/// The way back. A text without the mark is in the clear already.
QString reveal(const Scrambler& scrambler, const QString& stored);

}  // namespace kriostor
