/*
 * Turns amounts, months, dates, account numbers and paths into Ukrainian texts, and reads a number
 * out of a setting. An amount in words is built in layers: mc splits it into hryvnias and kopecks,
 * whole_in_words cuts the hryvnias into groups of three digits, group_in_words spells a group, and
 * Noun::after picks the form of the noun. The functions share no state beyond constant tables.
 */
#include "foundation/texts.h"

#include <array>

#include "platform/host/dialogs.h"

namespace kriostor {
namespace {

struct MonthName {
    const char* nominative;
    const char* genitive;
    const char* locative;
};
constexpr std::array<MonthName, 12> month_names{{
    {"січень", "січня", "січні"},
    {"лютий", "лютого", "лютому"},
    {"березень", "березня", "березні"},
    {"квітень", "квітня", "квітні"},
    {"травень", "травня", "травні"},
    {"червень", "червня", "червні"},
    {"липень", "липня", "липні"},
    {"серпень", "серпня", "серпні"},
    {"вересень", "вересня", "вересні"},
    {"жовтень", "жовтня", "жовтні"},
    {"листопад", "листопада", "листопаді"},
    {"грудень", "грудня", "грудні"},
}};

QString capitalised(const QString& text) {
    return text.left(1).toUpper() + text.mid(1);
}

/// The words for 1 to 999, each followed by a blank.
QString group_in_words(int number, bool feminine) {
    static constexpr std::array hundreds{"",         "сто ",     "двісті ", "триста ",   "чотириста ",
                                         "п’ятсот ", "шістсот ", "сімсот ", "вісімсот ", "дев’ятсот "};
    static constexpr std::array tens{"",           "",           "двадцять ", "тридцять ",   "сорок ",
                                     "п’ятдесят ", "шістдесят ", "сімдесят ", "вісімдесят ", "дев’яносто "};
    static constexpr std::array below_twenty{"",
                                             "один ",
                                             "два ",
                                             "три ",
                                             "чотири ",
                                             "п’ять ",
                                             "шість ",
                                             "сім ",
                                             "вісім ",
                                             "дев’ять ",
                                             "десять ",
                                             "одинадцять ",
                                             "дванадцять ",
                                             "тринадцять ",
                                             "чотирнадцять ",
                                             "п’ятнадцять ",
                                             "шістнадцять ",
                                             "сімнадцять ",
                                             "вісімнадцять ",
                                             "дев’ятнадцять "};
    // Eleven to nineteen are single words, so the last two digits are looked up together while
    // they are below 20: 315 gives 15, whereas 345 gives 5 and leaves the 40 to tens. Hence tens
    // is empty at 0 and 1.
    const int rest = number % 100 < 20 ? number % 100 : number % 10;
    const char* last = feminine && rest == 1 ? "одна " : feminine && rest == 2 ? "дві " : below_twenty[rest];
    return QString(hundreds[number / 100]) + tens[number / 10 % 10] + last;
}

QString whole_in_words(qint64 whole) {
    struct Group {
        qint64 size;
        bool feminine;
        Noun name;
    };
    // Largest first, since the words are appended in this order. The last group is feminine to
    // agree with гривня; its noun is empty because mc adds the currency.
    static constexpr std::array<Group, 4> groups{{
        {1'000'000'000, false, {"мільярд ", "мільярди ", "мільярдів "}},
        {1'000'000, false, {"мільйон ", "мільйони ", "мільйонів "}},
        {1'000, true, {"тисяча ", "тисячі ", "тисяч "}},
        {1, true, {"", "", ""}},
    }};
    if (whole == 0) return "Нуль ";
    QString words;
    for (const Group& group : groups) {
        // For 21 005 000 the counts are 0, 21, 5 and 0, and a group of 0 adds neither words nor
        // noun. The limit in mc keeps the billions below 1000.
        const int count = static_cast<int>(whole / group.size % 1000);
        if (count > 0) words += group_in_words(count, group.feminine) + group.name.after(count);
    }
    return capitalised(words);
}

}  // namespace

const char* Noun::after(qint64 count) const {
    // Numbers ending in 11 to 14 take the third form in spite of their last digit: 112 gives many,
    // but 122 gives few.
    if (count / 10 % 10 == 1) return many;
    const qint64 digit = count % 10;
    return digit == 1 ? one : digit >= 2 && digit <= 4 ? few : many;
}

QString p00(const QString& text, int width) {
    return text.trimmed().rightJustified(width, '0');
}

QString p00(Decimal number, int width) {
    return p00(number.to_text(0), width);
}

Decimal dot_koma(QString text, bool whole) {
    if (const qsizetype comma = text.indexOf(','); comma >= 0) text[comma] = '.';
    const Decimal number = Decimal::leading(text);
    return whole ? number.truncated() : number;
}

QString misname(int month, int form) {
    if (month < 1 || month > 12 || form < 1) return {};
    const MonthName& name = month_names[month - 1];
    switch (form) {
        case 2: return name.nominative;
        case 3: return name.genitive;
        case 4: return QString(name.nominative).toUpper();
        case 5: return name.locative;
        default: return capitalised(name.nominative);
    }
}

QString mc(Decimal amount, int short_flag) {
    if (amount.abs() > 999999999999.99_d) return {};
    // Rounded before the split, so that 1.999 becomes 200 kopecks, hence 2 hryvnias and 00, not 1
    // hryvnia and 100 kopecks.
    const qint64 kopecks = (amount.abs().rounded(2) * 100).whole();
    const qint64 whole = kopecks / 100;
    // Below one hryvnia only a flag of exactly 1 shortens the hryvnias, while any flag but 0
    // shortens the kopecks: 0.50 with 2 gives "Нуль гривень 50 коп."
    const bool short_hryvnias = whole == 0 ? short_flag == 1 : short_flag != 0;
    return QString(amount < 0 && kopecks > 0 ? "-" : "") + whole_in_words(whole) +
           (short_hryvnias ? "грн." : Noun{"гривня", "гривні", "гривень"}.after(whole)) + " " + p00(kopecks % 100, 2) +
           " " + (short_flag != 0 ? "коп." : Noun{"копійка", "копійки", "копійок"}.after(kopecks));
}

QString mc(Dialogs& dialogs, Decimal amount, int short_flag) {
    const QString words = mc(amount, short_flag);
    if (words.isEmpty()) {
        dialogs.show({.text = "Число має бути від -999 мільярдів до 999 мільярдів!",
                      .icon = Icon::none,
                      .caption = "THE VELKO"});
    }
    return words;
}

QString fnp(QDate day, QTime time, const QString& pkt, const QString& lux) {
    // The date, time and point have fixed widths, which is what makes text order the order of
    // time. A point of " 999" is trimmed and becomes "0999".
    return p00(day.toString("yyyyMMdd"), 8) + time.toString("HHmmss") + p00(pkt, 4) + lux;
}

QString fnp(const QDateTime& moment, const QString& pkt, const QString& lux) {
    return fnp(moment.date(), moment.time(), pkt, lux);
}

QString dt_01(QDate day) {
    // Qt shortens the day where the next month lacks it, so 31 January gives February and not
    // March.
    return "від 01/" + day.addMonths(1).toString("MM/yyyy") + " p.";
}

QString ib_an(QString account) {
    account = account.remove(' ').toUpper();
    if (!account.startsWith("UA")) return account;
    // The search for "260" starts behind the country, check digits and six-digit bank code. When
    // it is not found, indexOf gives -1 and the maximum 10, so the group in between is empty and
    // is removed below.
    const qsizetype own_part = std::max<qsizetype>(account.indexOf("260", 10), 10);
    QStringList groups{account.left(2), account.mid(2, 2), account.mid(4, 6), account.mid(10, own_part - 10),
                       account.mid(own_part)};
    groups.removeAll(QString());
    return groups.join(' ');
}

QString d_path(const QString& path) {
    constexpr int longest = 8;
    QString result;
    int count = 0;
    for (const QChar character : path) {
        if (character == '\\' || character == ':') {
            result += character;
            count = 0;
        } else if (character == ' ') {
            ++count;
        } else if (character.isLetter()) {
            if (++count <= longest) result += character;
            // A blank is not written but counts towards the eight. In "Program Files" the F is
            // therefore the ninth character: the last letter written, m, gives way to "~1", which
            // makes "Progra~1".
            if (count == longest + 1) result = result.left(result.size() - 1) + "~1";
        }
    }
    return result;
}

}  // namespace kriostor
