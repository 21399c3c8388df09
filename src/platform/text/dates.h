#pragma once

// A date is a QDate. The null QDate is the empty date: it sorts before every other and prints as nothing.

#include <QDateTime>
#include <optional>

namespace kriostor {

/// "21/12/2026", or "" for the empty date.
QString date_text(QDate day);
/// "21/12/2026 14:05:09", or "".
QString moment_text(const QDateTime& moment);
/// Day, month and year with any separator or none; a year below 100 is in this century. A text without digits is
/// the empty date. Nothing for a day that does not exist.
std::optional<QDate> parse_date(QStringView text);

/// The days from `from` up to, and not including, `to`.
struct DateRange {
    QDate from;
    QDate to;

    static DateRange year(int year) { return {QDate(year, 1, 1), QDate(year + 1, 1, 1)}; }
    static DateRange month(int year, int month) { return {QDate(year, month, 1), QDate(year, month, 1).addMonths(1)}; }

    bool contains(QDate day) const { return from <= day && day < to; }
    QDate last_day() const { return to.addDays(-1); }
    bool operator==(const DateRange&) const = default;
};

}  // namespace kriostor
