/*
 * Checks the usage reports, which split a bull's semen into opening stock, movements and closing
 * stock. The fixture books documents from January to March, so that a report for February has to
 * read January as opening stock and leave March out. The variants then have to cut the same
 * figures by packaging, zone, line or year.
 */
#include "reports/usage.h"

#include "sales_fixture.h"
#include "stock/dose_stock.h"

namespace kriostor {
namespace {

class Usage : public SalesTest {
protected:
    Usage() {
        // Thunder opens February with 190: 100 + 50 in stock and 50 collected, less 7 ordered and
        // 3 culled.
        stock(thunder, straws, 100);
        stock(thunder, granules, 50);
        collect(day(10, 1));
        order(day(31, 1), zoria_1, thunder, 7, {{ORD.vidord, 2}});
        cull(day(20, 1), thunder, 3, "   1");

        collect(day(1, 2));
        order(day(1, 2), kolos_1, thunder, 10);
        order(day(5, 2), zoria_1, thunder, 20, {{ORD.vidord, 2}, {ORD.fas, granules}});
        order(day(29, 2), "9998", thunder, 5, {{ORD.vidord, 3}});
        cull(day(7, 2), thunder, 2, "  15");
        add(POST, {{POST.dat, day(3, 2)}, {POST.bull, baron}, {POST.fas, straws}, {POST.doz, 40}});
        cull(day(8, 2), baron, 40, "   1");

        order(day(1, 3), zoria_1, thunder, 9);
    }
    void collect(QDate dat) {
        // The doses kept are the collected ones less both losses: 60 - 6 - 4 = 50.
        add(SPER, {{SPER.dat, dat},
                   {SPER.bull, thunder},
                   {SPER.fas, straws},
                   {SPER.ksad, 2},
                   {SPER.obek, 7.5_d},
                   {SPER.pdoz, 60},
                   {SPER.bdoz, 6},
                   {SPER.kcdoz, 4},
                   {SPER.doz, 50}});
    }
    void cull(QDate dat, const QString& bull, int doz, const char* reason) {
        add(BRAK, {{BRAK.dat, dat}, {BRAK.bull, bull}, {BRAK.fas, straws}, {BRAK.doz, doz}, {BRAK.vibrz, reason}});
    }

    const ReportRequest february = months(2, 3);
};

TEST_F(Usage, SplitsTheDocumentsIntoOpeningStockAndMovements) {
    const Report report = vikor_report(session, february);
    EXPECT_EQ(report.layout, "VIKOR");
    // The closing stock follows from the row: 190 + 60 - 6 - 4 - 10 - 20 - 5 - 2 = 203. An order's
    // vidord decides between doz, dozpr and dozpd, and a cull's reason between bdoz1 and kcdoz1.
    EXPECT_THAT(lines(report, "klich ostdoz ksad obek pdoz bdoz kcdoz post doz dozpr dozpd bdoz1 kcdoz1 ostdoz1"),
                ElementsAre("Грім 190 2 8 60 6 4 0 10 20 5 0 2 203", "Барон 0 0 0 0 0 0 40 0 0 0 40 0 0"));

    const Report march = vikor_report(session, months(3, 4));
    EXPECT_EQ(march.layout, "VIKOR_P");
    EXPECT_THAT(lines(march, "klich ostdoz doz ostdoz1"), ElementsAre("Грім 203 9 194"));
    // A period that ends before it starts has no movement, only the stock of 1 March.
    EXPECT_THAT(lines(vikor_report(session, months(3, 2)), "ostdoz doz ostdoz1"), ElementsAre("203 0 203"));
}

TEST_F(Usage, TheYearClosesWithTheStockOfTheLedger) {
    const auto ledger = dose_ledger(tables);
    const WorkTable vik = vikor(tables, DateRange::year(2024), {.per_packaging = true});
    // The sizes are compared first because the loop walks the report's rows alone and would miss a
    // ledger entry that has no row.
    ASSERT_EQ(vik.size(), std::ssize(ledger));
    for (const Row& row : vik) EXPECT_EQ(row[VIK.ostdoz1], ledger.at(StockKey::of(row)).doz());
}

TEST_F(Usage, VariantsCutTheSameMovement) {
    // The packagings add up to the plain report: 50 + 140 = 190 and 30 + 173 = 203.
    EXPECT_THAT(lines(vikor_f(session, february), "klich fas ostdoz ostdoz1"),
                ElementsAre("Грім 1 50 30", "Грім 3 140 173", "Барон 3 0 0"));
    EXPECT_THAT(lines(vikor_f(session, february, true), "klich"), ElementsAre("Грім", "Грім"));
    EXPECT_THAT(lines(vikor_fm(session, february), "klich"), ElementsAre("Грім", "Грім"));
    // The order to a point outside the tree counts nowhere.
    EXPECT_THAT(lines(vikor_zo(session, february), "doz dozpr dozpd ostdoz1"), ElementsAre("20 10 0 208", "0 0 0 0"));
    // The zone is the oblast's, so an oblast whose country is missing still takes its orders.
    for (const Row& oblast : tables[OBL]) update(oblast, {{OBL.country, "  99"}});
    EXPECT_THAT(lines(vikor_zo(session, february), "doz dozpr dozpd ostdoz1"), ElementsAre("20 10 0 208", "0 0 0 0"));
    for (const Row& oblast : tables[OBL]) update(oblast, {{OBL.country, ukraine}});
    EXPECT_THAT(lines(vikor_y(session, whole_year()), "klich oc ostdoz1"), ElementsAre("Грім 1 194"));

    set_bull(baron, {{BULL.por, holstein}, {BULL.blood, "  77"}});
    // Baron's 40 received doses and thunder's stock of 203 share one row, as both bulls fall under
    // this line.
    EXPECT_THAT(lines(vikor_l(session, february), "linename post ostdoz1"), ElementsAre("Чіфа 40 203"));
    // A bull whose blood code has no BLOOD entry gets no row; baron returns once 77 is added.
    EXPECT_THAT(lines(vikor_report(session, february), "klich"), ElementsAre("Грім"));
    add(BLOOD, {{BLOOD.blood, "  77"}, {BLOOD.bloodname, "Помісь"}});
    EXPECT_THAT(lines(vikor_report(session, february), "klich bl"), ElementsAre("Грім 1", "Барон 2"));
}

}  // namespace
}  // namespace kriostor
