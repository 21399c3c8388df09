/*
 * Mends text one character at a time, so the result is as long as the input without its trailing
 * blanks. For each place prrw asks letter_for which letter is meant, then is_capital which case it
 * gets. Both read the typed text and not the partly mended copy, so an earlier change cannot sway
 * a later letter.
 */
#include "directories/retyping.h"

#include "platform/text/strings.h"

namespace kriostor {
namespace {

// The two strings run in parallel and hold capitals only: Z stands at index 25, and so does its
// letter Я.
constexpr QStringView keys = u"QWERTYUOP{[}]ASDFGHJKL:;\"ZXCVBN<,>.M123";
constexpr QStringView letters_of_keys = u"ЙЦУКЕНГЩЗХХЇЇФIВАПРОЛДЖЖЄЯЧСМИТББЮЮЬОЕЗ";
constexpr QStringView alphabet = u"ЙЦУКЕНГШЩЗХЇФIВАПРОЛДЖЄЯЧСМИТЬБЮ";
static_assert(keys.size() == letters_of_keys.size());

// The first character is judged by the one after it, and the first of a later word by the first of
// the whole text.
QChar neighbour(const QString& text, qsizetype at) {
    if (at == 0) return text[text.size() > 1 ? 1 : 0];
    return text[at - 1] == ' ' ? text[0] : text[at - 1];
}

/// In capitals; nothing for a character that stays as it is.
std::optional<QChar> letter_for(const QString& text, qsizetype at) {
    const QChar key = text[at].toUpper();
    // These two keys also stand for themselves in Ukrainian words.
    if (key == 'I' || key == '\'') return isur(neighbour(text, at)) ? key : QChar(key == 'I' ? u'Ш' : u'Є');
    if (alphabet.contains(key)) return key;
    if (keys.contains(key)) return letters_of_keys[keys.indexOf(key)];
    return {};
}

bool is_capital(const QString& text, qsizetype at, LetterCase letter_case) {
    switch (letter_case) {
        case LetterCase::words: return at == 0 || text[at - 1] == ' ';
        case LetterCase::capitals: return true;
        case LetterCase::small: return false;
        default: return text[at].isUpper() || QStringView(u"[];'<>/").contains(text[at]);
    }
}

}  // namespace

QString prrw(const QString& text, LetterCase letter_case) {
    const QString typed = without_trailing_blanks(text);
    QString retyped = typed;
    for (qsizetype at = 0; at < typed.size(); ++at) {
        if (const std::optional<QChar> letter = letter_for(typed, at)) {
            // Letters that were right already are recased as well: with words, "ЗОРЯ" becomes
            // "Зоря".
            retyped[at] = is_capital(typed, at, letter_case) ? *letter : letter->toLower();
        }
    }
    return retyped;
}

bool isur(const QString& text) {
    return !is_blank(text) && alphabet.contains(text.trimmed().front().toUpper());
}

}  // namespace kriostor
