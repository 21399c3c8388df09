/*
 * Trims and pads texts, and reads the number a text starts with. `number_in` skips the blanks that
 * `right_aligned` puts in front.
 */
#include "platform/text/strings.h"

#include <limits>

namespace kriostor {

QString without_trailing_blanks(QString text) {
    qsizetype length = text.size();
    // Only the plain space is cut, not tabs; a text of blanks alone becomes empty.
    while (length > 0 && text.at(length - 1) == u' ') {
        --length;
    }
    if (length < text.size()) {
        text.truncate(length);
    }
    return text;
}

QString right_aligned(const QString& text, int width) {
    return text.trimmed().rightJustified(width);
}

QString right_aligned(qint64 number, int width) {
    return QString::number(number).rightJustified(width);
}

int number_in(QStringView text) {
    text = text.trimmed();
    const bool negative = text.startsWith(u'-');
    qint64 number = 0;
    for (const QChar character : text.sliced(negative ? 1 : 0)) {
        if (character < u'0' || character > u'9') {
            break;
        }
        // Capping at each digit keeps any length of digits from overflowing; too large a number
        // reads as the greatest int.
        number = std::min<qint64>(number * 10 + (character.unicode() - u'0'), std::numeric_limits<int>::max());
    }
    return static_cast<int>(negative ? -number : number);
}

}  // namespace kriostor
