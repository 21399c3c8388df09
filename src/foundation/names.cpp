/*
 * Brings names to one spelling and cuts them into surname, first name and patronymic. part_of does
 * the cutting by word position, and pibn does the final tidying for pin, pib and pib3; pibd
 * returns its part untouched.
 */
#include "foundation/names.h"

namespace kriostor {
namespace {

QString proper_case(const QString& name) {
    QString text = name.trimmed().toLower();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i == 0 || text[i - 1] == ' ') text[i] = text[i].toUpper();
    }
    return text;
}

void capitalise_legal_form(QString& text, const QString& form) {
    // The blanks around the form keep a word that merely begins or ends with the same letters from
    // matching. The length stays the same, so positions hold.
    if (text.startsWith(form + ' ', Qt::CaseInsensitive)) text.replace(0, form.size(), form);
    if (text.endsWith(' ' + form, Qt::CaseInsensitive)) text.replace(text.size() - form.size(), form.size(), form);
    const qsizetype inside = text.indexOf(' ' + form + ' ', 0, Qt::CaseInsensitive);
    if (inside >= 0) text.replace(inside + 1, form.size(), form);
}

/// A legal form or the first half of a double surname stays with the surname.
int surname_words(const QString& name) {
    return name.count(' ') > 2 ? 2 : 1;
}

QString part_of(const QString& name, int part, int surname_length) {
    if (part == 1) return name.section(' ', 0, surname_length - 1);
    // Words count from 0: in "ФОП Коваль Іван Петрович" the surname takes two, so part 2 is word
    // 2, "Іван", and part 3 is word 3.
    const int word = surname_length + part - 2;
    return part == 2 || part == 3 ? name.section(' ', word, word) : QString();
}

}  // namespace

QString pibn(const QString& name) {
    QString text = proper_case(name.simplified());
    for (qsizetype i = 1; i < text.size(); ++i) {
        const QChar before = text[i - 1];
        // A single letter after a final hyphen is an ending ("5-а"), not a name.
        if (before == '.' || before == '/' || (before == '-' && i + 1 < text.size())) text[i] = text[i].toUpper();
    }
    text.replace(" -", "-").replace("- ", "-");
    // Comes last, because proper_case has turned "ФОП" into "Фоп".
    for (const char* form : {"ФОП", "СПД", "ПП"}) capitalise_legal_form(text, form);
    return text;
}

QString pin(const QString& name) {
    const QString text = proper_case(name);
    const int surname_length = surname_words(text);
    QString result = part_of(text, 1, surname_length) + ' ';
    const QStringList rest = text.section(' ', surname_length).split(' ', Qt::SkipEmptyParts);
    // At most two initials are taken: "Коваль Іван Петрович" gives "Коваль І.П.". With no further
    // words, pibn removes the blank left at the end.
    for (const QString& word : rest.mid(0, 2)) result += word.left(1) + '.';
    return pibn(result);
}

QString pib(const QString& name, int part) {
    const QString text = name.simplified();
    return pibn(part_of(text, part, surname_words(text)));
}

QString pib3(const QString& name, int part) {
    return pibn(part_of(name.simplified(), part, 1));
}

QString pibd(const QString& name, int part) {
    // Blanks are not merged, so two in a row enclose an empty word that counts as a part.
    return part_of(name, part, 1);
}

}  // namespace kriostor
