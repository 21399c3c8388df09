#pragma once

// What the period dialogs offer at first, and how they word what was chosen. Every range excludes its end.

#include "platform/text/dates.h"

namespace kriostor {

struct Session;

/// A chosen period with its wording.
struct Period {
    DateRange range;
    QString pctitle;              ///< for a report's heading: "за березень 2020р."
    QString pcperiod = "період";  ///< "2020 рік." when the range is a calendar year
};

/// Where a dialog's range lies when it opens.
enum class Span {
    month,         ///< the working month
    year_to_date,  ///< from January through the working month
    year,          ///< the working year
    past_months,   ///< from January up to the working month
};
DateRange working_range(const Session& session, Span span);

/// `vib_datm` and `vib_dat`: whole months, "за січень - березень 2020р.". An empty range is "невірний термін".
Period months_period(DateRange range);

/// `vib_datn`: the first of a month, which closes a period that runs from January of the working year.
QDate vib_datn_default(const Session& session);
Period as_at_period(int nyear, QDate as_at);

/// `vib_datd`: free dates. A closed year turns Span::month into the whole year.
DateRange vib_datd_default(const Session& session, Span span = Span::month);
/// Whether entering the end box puts it one month after the start.
bool vib_datd_end_follows_start(const Session& session, Span span);
/// "з 01/01/2020 по 01/03/2020", with the end as entered: the title that the user may then edit.
QString vib_datd_title(DateRange range);

/// `vib_dt` and `vib_dtn`: free dates, from 1 January up to today or to the end of a closed year.
DateRange vib_dt_default(const Session& session);
/// "за 2020 рік.", "за березень 2020р." or "з 5 по 20 березня 2020р."; in figures for a variant other than 1.
Period vib_dt_period(DateRange range, int variant = 1);
/// The same, always naming the days.
Period vib_dtn_period(DateRange range, int variant = 1);
/// 1 January of the year of the period's last day.
QDate vib_dtn_start(QDate end);

/// What a year box makes of a short year: 7 is 2007.
inline int full_year(int year) {
    return year < 100 ? year + 2000 : year;
}

/// Which farms a report covers.
struct Sector {
    enum Kind { enterprise, private_sector, both };
    Kind kind = both;

    /// `pp` is the private-sector flag of GOSP.
    bool includes(int pp) const { return kind == both || (pp == 1) == (kind == private_sector); }
    /// The same as a condition of a query over GOSP.
    QString pcGSP() const;
    /// For a report's heading; `psname` is the enterprise's short name.
    QString pcGSPN(const QString& psname) const;
    bool operator==(const Sector&) const = default;
};

}  // namespace kriostor
