#pragma once

// The one order of texts, the same on every PC: case-blind; blank, then other signs, digits, Latin and Cyrillic,
// with Ґ Є І Ї in their Ukrainian places. Trailing blanks do not count.

#include <QString>
#include <compare>

namespace kriostor {

/// Texts that differ only in letter case are equivalent here, though not equal.
std::weak_ordering collate(QStringView a, QStringView b);

/// For std::sort. Not for the keys of a map that must tell "Зоря" from "ЗОРЯ".
struct CollatedLess {
    bool operator()(QStringView a, QStringView b) const { return collate(a, b) < 0; }
};

}  // namespace kriostor
