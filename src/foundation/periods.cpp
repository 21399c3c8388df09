/*
 * Works out the ranges that period dialogs open with, from the session's working year and month,
 * and words a chosen range in Ukrainian. Ranges exclude their end, so the titles take their
 * closing day from last_day(). vib_dt_period looks for the shortest wording first: a whole year,
 * then a whole month, then the days through vib_dtn_period.
 */
#include "foundation/periods.h"

#include "foundation/session.h"
#include "foundation/texts.h"

namespace kriostor {
namespace {

// The titles pass form 2 for a month that stands by itself after "за" and form 3 for a month that
// follows a day's number.
QString month_and_year(QDate day, int form) {
    return QString("%1 %2р.").arg(misname(day.month(), form)).arg(day.year());
}

QString months_title(DateRange range) {
    const QDate last = range.last_day();
    // An empty range has its last day before its start: from 1 March to 1 March ends on the last
    // of February.
    if (last < range.from) return "невірний термін";
    QString first;
    // The start names only what differs from the end. 1 January to 1 April 2020 gives one year at
    // the end; 1 November 2019 to 1 March 2020 names both years.
    if (range.from.year() != last.year()) {
        first = month_and_year(range.from, 2) + " - ";
    } else if (range.from.month() != last.month()) {
        first = misname(range.from.month(), 2) + " - ";
    }
    return "за " + first + month_and_year(last, 2);
}

QString days_title(DateRange range) {
    const QDate last = range.last_day();
    QString first = QString::number(range.from.day());
    // The month of the start is left out when both ends share it: 5 to 21 March 2020 becomes "з 5
    // по 20 березня 2020р."
    if (range.from.year() != last.year()) {
        first += " " + month_and_year(range.from, 3);
    } else if (range.from.month() != last.month()) {
        first += " " + misname(range.from.month(), 3);
    }
    return QString("з %1 по %2 %3").arg(first).arg(last.day()).arg(month_and_year(last, 3));
}

}  // namespace

DateRange working_range(const Session& session, Span span) {
    const DateRange year = DateRange::year(session.nyear);
    const DateRange month = DateRange::month(session.nyear, session.zv_mis);
    switch (span) {
        case Span::month: return month;
        case Span::year_to_date: return {year.from, month.to};
        // In January both ends are 1 January, so the range is empty.
        case Span::past_months: return {year.from, month.from};
        case Span::year: break;
    }
    return year;
}

Period months_period(DateRange range) {
    return {range, months_title(range)};
}

QDate vib_datn_default(const Session& session) {
    if (session.old_year()) return DateRange::year(session.nyear).to;
    // The end is excluded, so working month 5 covers January to April. Month 1 is raised to 2,
    // because an end of 1 January would leave the period empty.
    return QDate(session.nyear, std::max(session.zv_mis, 2), 1);
}

Period as_at_period(int nyear, QDate as_at) {
    return months_period({QDate(nyear, 1, 1), as_at});
}

DateRange vib_datd_default(const Session& session, Span span) {
    return working_range(session, span == Span::month && session.old_year() ? Span::year : span);
}

bool vib_datd_end_follows_start(const Session& session, Span span) {
    return span == Span::month && !session.old_year();
}

/// The picker's end is the day after the period; a title names the period's own last day.
QString vib_datd_title(DateRange range) {
    return "з " + date_text(range.from) + " по " + date_text(range.last_day());
}

DateRange vib_dt_default(const Session& session) {
    const DateRange year = DateRange::year(session.nyear);
    return {year.from, session.old_year() ? year.to : session.today()};
}

Period vib_dt_period(DateRange range, int variant) {
    const int year = range.from.year();
    if (variant == 1 && range.from.isValid()) {
        if (range == DateRange::year(year)) {
            const QString pcperiod = QString::number(year) + " рік.";
            return {range, "за " + pcperiod, pcperiod};
        }
        if (range == DateRange::month(year, range.from.month())) return months_period(range);
    }
    return vib_dtn_period(range, variant);
}

Period vib_dtn_period(DateRange range, int variant) {
    if (variant == 1) return {range, days_title(range)};
    return {range, "з " + date_text(range.from) + "р. по " + date_text(range.last_day()) + "р."};
}

QDate vib_dtn_start(QDate end) {
    // One day back because the end is excluded: 1 January 2021 closes a period of 2020 and gives 1
    // January 2020.
    return QDate(end.addDays(-1).year(), 1, 1);
}

QString Sector::pcGSP() const {
    // Agrees with includes(): a PP other than 1 is an enterprise. "TRUE" lets a caller join the
    // condition with AND even when nothing is filtered.
    return kind == enterprise ? "GOSP.PP <> 1" : kind == private_sector ? "GOSP.PP = 1" : "TRUE";
}

QString Sector::pcGSPN(const QString& psname) const {
    if (kind == private_sector) return " приватному сектору " + psname;
    return kind == both ? psname + " (включаючи приватний сектор)" : psname;
}

}  // namespace kriostor
