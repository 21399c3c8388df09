/*
 * Shifts each byte of a text round a ring of codes by an amount that grows with its position, and
 * marks protected texts so that protect and reveal can tell them from clear ones.
 */
#include "foundation/scrambler.h"

#include "platform/text/code_page.h"

namespace kriostor {
namespace {

constexpr QLatin1String protected_mark("{pas}");

}  // namespace

QString pas(const Scrambler& scrambler, const QString& text, int direction) {
    // Codes wrap round within 32..255. A scrambled blank would be lost at the end of a field, so 1 stands for it.
    constexpr int ring = 256 - ' ';
    constexpr char scrambled_blank = 1;
    const bool scrambling = direction == 1;

    QByteArray bytes = encode(text).trimmed();
    int shift = scrambler.shift;
    for (char& byte : bytes) {
        // With shift 7, "A" (65) has place 33, moves to 40 and becomes 72, "H". The max puts
        // scrambled_blank at place 0, where a blank belongs.
        const int place = std::max(static_cast<uchar>(byte) - ' ', 0) + (scrambling ? shift : -shift);
        // Unscrambling can make the place negative, and % keeps the sign: -5 becomes 219, code
        // 251.
        byte = static_cast<char>(' ' + (place % ring + ring) % ring);
        if (scrambling && byte == ' ') byte = scrambled_blank;
        shift += scrambler.step;
    }
    return decode(bytes.toStdString());
}

QString protect(const Scrambler& scrambler, const QString& text) {
    return text.isEmpty() || text.startsWith(protected_mark) ? text : protected_mark + pas(scrambler, text);
}

QString reveal(const Scrambler& scrambler, const QString& stored) {
    return stored.startsWith(protected_mark) ? pas(scrambler, stored.mid(protected_mark.size()), 0) : stored.trimmed();
}

}  // namespace kriostor
