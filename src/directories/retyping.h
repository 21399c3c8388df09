#pragma once

// Mends a text that was typed with the Latin keyboard layout switched on. The letter і is written as the Latin i.

#include <QString>

namespace kriostor {

enum class LetterCase { words = 1, capitals, small, as_typed };

/// The Ukrainian letters of the keys that were pressed: "Pjhz" is "Зоря".
QString prrw(const QString& text, LetterCase letter_case = LetterCase::words);
/// Whether the text begins, after its blanks, with a Ukrainian letter.
bool isur(const QString& text);

}  // namespace kriostor
