/*
 * Writes dates as day, month and year, and reads them back from loosely typed text. Reading
 * collects the runs of digits, whatever stands between them, and leaves it to QDate to judge
 * whether the day exists. An empty date is a null QDate inside the optional, while a failure is an
 * empty optional.
 */
#include "platform/text/dates.h"

namespace kriostor {
namespace {

QStringList digit_groups(QStringView text) {
    QStringList groups;
    bool in_group = false;
    for (const QChar character : text) {
        const bool is_digit = character >= u'0' && character <= u'9';
        if (is_digit && in_group) {
            groups.last() += character;
        } else if (is_digit) {
            groups.append(character);
        }
        in_group = is_digit;
    }
    return groups;
}

}  // namespace

QString date_text(QDate day) {
    if (!day.isValid()) return {};
    int year = 0, month = 0, day_of_month = 0;
    day.getDate(&year, &month, &day_of_month);
    // The digits written by hand below suit only years of up to four digits.
    if (year < 0 || year > 9999) {
        char text[40];
        return QString::fromLatin1(text, std::snprintf(text, sizeof text, "%02d/%02d/%04d", day_of_month, month, year));
    }
    // Printouts word a date for each line, so this is written out by hand.
    const auto digit = [](int value) { return QChar(u'0' + value); };
    // For 2026 the last four are 2026 / 1000 = 2, 202 / ... % 10 = 0, 2 and 6.
    const QChar text[] = {digit(day_of_month / 10), digit(day_of_month % 10), u'/',
                          digit(month / 10),        digit(month % 10),        u'/',
                          digit(year / 1000),       digit(year / 100 % 10),   digit(year / 10 % 10),
                          digit(year % 10)};
    return QString(text, std::size(text));
}

QString moment_text(const QDateTime& moment) {
    return moment.isValid() ? date_text(moment.date()) + ' ' + moment.time().toString(Qt::ISODate) : QString();
}

std::optional<QDate> parse_date(QStringView text) {
    QStringList parts = digit_groups(text);
    if (parts.isEmpty()) {
        return QDate();
    }
    // Digits typed without separators: "211226" splits into 21, 12, 26 and "21122026" into 21, 12,
    // 2026. `digits` is a copy, since `parts` is overwritten.
    if (const QString digits = parts.first(); parts.size() == 1 && (digits.size() == 6 || digits.size() == 8)) {
        parts = {digits.left(2), digits.mid(2, 2), digits.mid(4)};
    }
    // A year of three digits is one that was not typed to its end.
    if (parts.size() != 3 || parts[2].size() == 3 || parts[2].size() > 4) {
        return std::nullopt;
    }
    const int year = parts[2].toInt();
    // A day or month too long for an int reads as 0, which QDate rejects.
    const QDate day(year < 100 ? 2000 + year : year, parts[1].toInt(), parts[0].toInt());
    return day.isValid() ? std::optional(day) : std::nullopt;
}

}  // namespace kriostor
