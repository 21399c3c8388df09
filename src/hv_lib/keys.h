#pragma once

#include <QKeyEvent>

namespace kriostor {

/// The key of an event as shortcuts know it: a Cyrillic letter is the Latin one on the same key, both Enter keys are
/// Key_Return, and Shift does not count for a key that types a character.
QKeyCombination key_of(const QKeyEvent& event);

/// Whether the event types a character.
bool is_typing(const QKeyEvent& event);

}  // namespace kriostor
