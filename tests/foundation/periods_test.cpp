/*
 * Pins the wording of period titles and the dates offered by default. Ranges are half-open: `to`
 * is the first day after the period, and titles name the day or month before it. The defaults run
 * on an installation, since they depend on the session's working month and the data folder.
 */
#include "foundation/periods.h"

#include "support/session/installation.h"

namespace kriostor {
namespace {

QDate day(const char* text) {
    return *parse_date(QString(text));
}

DateRange range(const char* from, const char* to) {
    return {day(from), day(to)};
}

TEST(PeriodTitles, OfMonths) {
    // The year is told once if both months share it. A `to` of 01/04/2020 ends in March, and equal
    // ends leave no month, which gets the error title.
    const std::pair<DateRange, const char*> cases[] = {
        {range("01/12/2020", "01/01/2021"), "за грудень 2020р."},
        {range("01/01/2020", "01/04/2020"), "за січень - березень 2020р."},
        {range("01/11/2019", "01/03/2020"), "за листопад 2019р. - лютий 2020р."},
        {range("01/01/2019", "01/02/2020"), "за січень 2019р. - січень 2020р."},
        {range("01/03/2020", "01/03/2020"), "невірний термін"},
    };
    for (const auto& [months, title] : cases) EXPECT_EQ(months_period(months).pctitle, title);
    EXPECT_EQ(as_at_period(2019, day("01/01/2020")).pctitle, "за січень - грудень 2019р.");
    EXPECT_EQ(as_at_period(2019, day("01/01/2019")).pctitle, "невірний термін");
}

TEST(PeriodTitles, OfDays) {
    const std::tuple<DateRange, const char*, const char*> cases[] = {
        {range("01/01/2020", "01/01/2021"), "за 2020 рік.", "2020 рік."},
        {range("01/03/2020", "01/03/2021"), "з 1 березня 2020р. по 28 лютого 2021р.", "період"},
        {range("01/03/2020", "01/04/2020"), "за березень 2020р.", "період"},
        {range("05/03/2020", "21/03/2020"), "з 5 по 20 березня 2020р.", "період"},
        {range("05/03/2020", "21/04/2020"), "з 5 березня по 20 квітня 2020р.", "період"},
    };
    for (const auto& [days, pctitle, pcperiod] : cases) {
        EXPECT_EQ(vib_dt_period(days).pctitle, pctitle);
        EXPECT_EQ(vib_dt_period(days).pcperiod, pcperiod);
    }
    EXPECT_EQ(vib_dt_period(DateRange::year(2020), 2).pctitle, "з 01/01/2020р. по 31/12/2020р.");
    // A whole year is still spelled out by its days here, not shortened to "за 2020 рік."
    EXPECT_EQ(vib_dtn_period(DateRange::year(2020)).pctitle, "з 1 січня по 31 грудня 2020р.");
    EXPECT_EQ(vib_dtn_start(day("01/01/2021")), day("01/01/2020"));
}

using PeriodDefaults = Installation;

TEST_F(PeriodDefaults, FollowTheWorkingMonthOrCoverAClosedYear) {
    session.nyear = 2019;
    session.zv_mis = 1;
    EXPECT_EQ(vib_datn_default(session), day("01/02/2019"));
    // The working month ends on an exclusive date, so December runs over into 01/01/2020.
    session.zv_mis = 12;
    EXPECT_EQ(vib_datd_default(session), range("01/12/2019", "01/01/2020"));
    EXPECT_EQ(vib_dt_default(session).to, session.today());

    // From here the folder decides: the session still says month 12, yet the whole of 2019 is
    // offered, and past_months stops before December.
    tables.set_data_folder("DATA19");
    EXPECT_EQ(vib_datn_default(session), day("01/01/2020"));
    EXPECT_EQ(vib_datd_default(session), DateRange::year(2019));
    EXPECT_EQ(vib_datd_default(session, Span::past_months), range("01/01/2019", "01/12/2019"));
    EXPECT_EQ(vib_dt_default(session), DateRange::year(2019));
}

TEST(Sector, OnlyTheFlag1IsPrivate) {
    for (const int pp : {0, 1, 2}) {
        // Flag 2 goes with the enterprises just as 0 does; a Sector without an argument takes in
        // all three.
        EXPECT_EQ(Sector{Sector::enterprise}.includes(pp), pp != 1);
        EXPECT_EQ(Sector{Sector::private_sector}.includes(pp), pp == 1);
        EXPECT_TRUE(Sector{}.includes(pp));
    }
}

}  // namespace
}  // namespace kriostor
