#pragma once

#include <QString>
#include <functional>
#include <string_view>

namespace kriostor {

inline bool is_blank(QStringView text) {
    return text.trimmed().isEmpty();
}

QString without_trailing_blanks(QString text);

/// How codes and document numbers are stored: (" 12 ", 4) and (12, 4) both give "  12". Never cuts.
QString right_aligned(const QString& text, int width);
QString right_aligned(qint64 number, int width);

/// A hash of a text for std::unordered_map, for keys that are looked up once a row: QHash's own costs several
/// times as much on some machines.
struct TextHash {
    size_t operator()(QStringView text) const {
        return std::hash<std::u16string_view>()({reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())});
    }
};

/// The whole number that a code or a document number begins with, or 0: " 12", "012" and "12/а" are all 12.
int number_in(QStringView text);

}  // namespace kriostor
