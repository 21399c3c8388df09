/*
 * Runs the breeding reports over a handful of orders, deliveries and stock entries and compares
 * chosen columns as plain text. The dose counts are picked so that a total reveals which entries
 * went into it. Through the fixture's `lines`, each report is also laid out, so a column that does
 * not fit its layout fails here too.
 */
#include "reports/breeding_statistics.h"

#include "sales_fixture.h"

namespace kriostor {
namespace {

using Statistics = SalesTest;

TEST_F(Statistics, BucketsFollowTheBull) {
    // With a single order of one dose, each column reads 1 or 0 and so shows whether the bull
    // falls into it.
    order(day(1, 2), zoria_1, thunder, 1);
    // The changes pile up, as nothing resets the bull between cases. In the second case lpi is
    // still "+800" while pi is emptied, which alone takes dozdot_poh to 0. The sixth case keeps
    // the breed angus from the fifth, so 7.3 counts under dt_beef where 9 counted under dt_beef9.
    const std::pair<FieldValues, const char*> cases[] = {
        {{{BULL.dot_a, 17.5_d}, {BULL.lpi, "+800"}, {BULL.pi, "+500"}}, "1 1 1 1 0 0 0 1 0 0"},
        {{{BULL.dot_a, 15.5_d}, {BULL.pi, ""}}, "1 1 1 0 1 0 0 0 0 0"},
        {{{BULL.dot_a, 4.5_d}}, "1 1 1 0 0 0 1 0 0 0"},
        {{{BULL.dot_a, 12}}, "1 1 1 0 0 0 0 0 0 0"},
        {{{BULL.dot_a, 9}, {BULL.por, angus}}, "1 1 1 0 0 1 0 0 0 1"},
        {{{BULL.dot_a, 7.3_d}}, "1 1 1 0 0 0 0 0 1 0"},
        {{{BULL.dopusk, 0}}, "1 0 0 0 0 0 0 0 0 0"},
    };
    for (const auto& [change, expected] : cases) {
        set_bull(thunder, change);
        EXPECT_THAT(lines(sperop(session, whole_year()),
                          "doz dozd dozdot dozdot_pot dozdot_15 dozdot_9 dozdot_4 dozdot_poh dt_beef dt_beef9"),
                    ElementsAre(expected));
    }
}

TEST_F(Statistics, SalesLeaveOutTheOwnFarmAndOtherCountries) {
    set_bull(baron, {{BULL.por, holstein}, {BULL.dopusk, 1}});
    add(BULL, {{BULL.bull, "    3"}, {BULL.por, holstein}});
    order(day(1, 2), zoria_1, thunder, 40);
    order(day(1, 2), zoria_2, baron, 40);
    order(day(1, 2), petrenko_1, "    3", 20);
    order(day(1, 2), kolos_1, thunder, 7);
    // The 7 doses of kolos drop out as those of the own farm. There remain 40 + 40 + 20 = 100
    // doses, at 12 each 1200.
    session.settings.pcpgosp = kolos;
    EXPECT_THAT(lines(speropm(session, whole_year()), "rainame doz prc prcdot sum"),
                ElementsAre("Ніжинський 100 80 40 1200"));
    EXPECT_THAT(lines(upl_r(session, whole_year()), "kod doz prc prcdot"), ElementsAre("0 100 80 50", "1 20 0 0"));

    // With the country renamed, the same orders count as sales abroad and the report has no rows
    // left.
    update(tables[COUNTRY].first(), {{COUNTRY.countrynam, "Польща"}});
    EXPECT_FALSE(sperop(session, whole_year()));
    EXPECT_THAT(dialogs.told(), ElementsAre("Дані відсутні!"));
}

TEST_F(Statistics, BreedingFarmsHaveTablesOfTheirOwn) {
    set_bull(thunder, {{BULL.plem_sv, "ПС-1"}});
    set_farm(kolos, {{GOSP.plem, true}});
    set_farm(zoria, {{GOSP.pg, true}});
    order(day(1, 2), kolos_1, thunder, 7);
    order(day(1, 2), zoria_1, thunder, 5);
    // Baron is given no plem_sv here, and his 100 doses must appear in none of the totals below.
    order(day(1, 2), kolos_1, baron, 100);
    for (const QString& seller : {kolos_1, zoria_1}) {
        // Both sellers deliver 30 doses, yet upl_s returns a single row of 30, so one of them has
        // to be left out.
        add(POST, {{POST.dat, day(1, 2)}, {POST.pkt, seller}, {POST.bull, thunder}, {POST.doz, 30}, {POST.sum, 90}});
    }
    EXPECT_THAT(lines(speropp(session, whole_year()), "doz dozdot"), ElementsAre("12 5"));
    EXPECT_THAT(lines(speropl(session, whole_year()), "doz dozdot"), ElementsAre("7 0"));
    EXPECT_THAT(lines(upl_p(session, whole_year()), "doz dozdot"), ElementsAre("7 7"));
    EXPECT_THAT(lines(upl_g(session, whole_year()), "doz"), ElementsAre("5"));
    EXPECT_THAT(lines(upl_s(session, whole_year()), "kod_c rainame doz sum"), ElementsAre("0 Броварський 30 90"));
}

TEST_F(Statistics, TheStockTablesCountABullWithBothIndicesOnce) {
    set_bull(thunder, {{BULL.lpi, "+800"}, {BULL.pi, "+500"}});
    stock(thunder, straws, 100);
    stock(thunder, granules, 30);
    stock(baron, straws, 50);
    order(day(1, 2), "9998", thunder, 7);
    add(SPER, {{SPER.dat, day(1, 2)}, {SPER.bull, thunder}, {SPER.doz, 60}});
    // Thunder's stock of 100 + 30 counts as 130, not twice for his two indices, and baron's 50
    // stay out. Here dozdot_poh is 0, whereas upl_z shows his 60 doses in both columns.
    EXPECT_THAT(lines(upl_n(session, {}), "doz dozdot_9 dozdot_poh doz_potr"), ElementsAre("130 130 0 8"));
    EXPECT_THAT(lines(upl_f(session, {}), "doz1 doz3 dozdot_1 dozdot_3 dozdot_p3"), ElementsAre("30 100 30 100 0"));
    EXPECT_THAT(lines(upl_z(session, whole_year()), "dozdot_9 dozdot_poh"), ElementsAre("60 60"));
}

TEST_F(Statistics, TheYearBeforeIsReadWithItsOwnDirectories) {
    const ReportRequest from_leap_day{{{day(29, 2), day(1, 4)}}};
    set_farm(zoria, {{GOSP.plem_z, true}});
    order(day(1, 3), zoria_1, thunder, 10);
    EXPECT_THAT(lines(upl_y(session, from_leap_day), "kod doz doz_0"), ElementsAre("0 10 0", "1 10 0"));

    // The copy has to be made while zoria still has plem_z. The live record changes afterwards, so
    // last year's doses fall under kod 1 and this year's under kod 2.
    copy_data_to("DATA23");
    // 29 February does not exist in 2023, so the period of the year before runs from 28 February
    // up to, but not including, 1 April. Two of the four orders fit: 2 × 3 = 6.
    for (const QDate dat : {QDate(2023, 2, 27), QDate(2023, 2, 28), QDate(2023, 3, 31), QDate(2023, 4, 1)}) {
        order(dat, zoria_1, thunder, 3, {}, in_folder("DATA23", ORD));
    }
    set_farm(zoria, {{GOSP.plem_z, false}, {GOSP.plem_r, true}});
    EXPECT_THAT(lines(upl_y(session, from_leap_day), "kod doz doz_0 dozdt_0 prc"),
                ElementsAre("0 10 6 6 100", "1 0 6 6 0", "2 10 0 0 100"));
}

}  // namespace
}  // namespace kriostor
