#pragma once

#include <QString>

namespace kriostor {

inline bool is_blank(QStringView text) {
    return text.trimmed().isEmpty();
}

QString without_trailing_blanks(QString text);

/// How codes and document numbers are stored: (" 12 ", 4) and (12, 4) both give "  12". Never cuts.
QString right_aligned(const QString& text, int width);
QString right_aligned(qint64 number, int width);

/// The whole number that a code or a document number begins with, or 0: " 12", "012" and "12/а" are all 12.
int number_in(QStringView text);

}  // namespace kriostor
