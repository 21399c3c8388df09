/*
 * Books a few orders and compares the rows that the sales, semen need and bull origin reports
 * return, as text, with exact figures. The Sales constructor books five orders before each of its
 * tests, so a figure there is that base plus what the test adds, and changing one base order
 * shifts expectations across the suite. Settings and table changes have to come before the report
 * call that should see them. SemenNeed and BullOrigin are aliases of SalesTest and start without
 * those five orders.
 */
#include "reports/bull_origin.h"
#include "reports/products_sent.h"
#include "reports/sales_totals.h"
#include "reports/semen_need.h"
#include "reports/zone_sales.h"
#include "sales_fixture.h"
#include "schema/vet_tables.h"

namespace kriostor {
namespace {

class Sales : public SalesTest {
protected:
    Sales() {
        // With kod_e 1 baron's doses count as imported, in pnim and doz_imp; thunder's go to pnsv
        // and doz_oth.
        set_bull(baron, {{BULL.kod_e, 1}});
        // An order's sum is 12 per dose, which is 10 plus 20 % VAT. Overriding ORD.cena changes
        // the price a report prints but not that sum: the 10 doses at 45 still sum to 120.
        order(day(17, 1), kolos_1, thunder, 30);
        order(day(1, 2), zoria_1, thunder, 10, {{ORD.cena, 45}});
        order(day(29, 2), zoria_2, thunder, 5, {{ORD.cena, 120}, {ORD.fas, granules}});
        order(day(9, 2), petrenko_1, baron, 4);
        order(day(1, 3), zoria_1, baron, 100);
    }

    // The end month is exclusive: the 100 doses of 1 March fall outside, the 5 of 29 February
    // inside.
    const ReportRequest february = months(2, 3);
};

TEST_F(Sales, TheZoneRegionAndMonthReportsTotalTheSameDoses) {
    // These 1000 doses must reach none of the totals, which stay at 30 + 10 + 5 + 4 = 49.
    order(day(9, 2), zoria_1, "  777", 1000);
    const ReportRequest request = months(1, 3);
    const std::pair<MaybeReport, const char*> reports[] = {
        {sper_report(session, request), "mes0"}, {sper_zv(session, request), "doz"},
        {sper_zva(session, request), "doz"},     {sper_zvb(session, request), "doz"},
        {sper_zvz(session, request), "doz"},     {speroa(session, request), "ost"},
        {sper_z(session, request), "doz"},       {spero(session, request), "ost"},
        {sperb(session, request), "doz"}};
    for (const auto& [report, doses] : reports) EXPECT_EQ(total(report->rows, doses), 49) << qPrintable(report->layout);
}

TEST_F(Sales, TheSummaryListsTheOrdersOfTheLastMonth) {
    // Farm 13 ordered nothing in February but is still listed, with its 30 doses of January as
    // ost.
    EXPECT_THAT(
        lines(sper_report(session, february), "gosp ost mes0 mes ost1 sum mtxt"),
        ElementsAre("13 30 0 0 30 0 ", "12 0 4 4 4 48 4*  10.00", "11 0 15 15 15 180 10*  45.00     5*  120.0"));
}

TEST_F(Sales, ListsTotalByOriginAndPackaging) {
    const Report orders = sper_zv(session, february);
    // pnsum_py is the money for straws alone: 10 + 4 doses at 12 make 168, while the 5 of granules
    // stand in pndoz_gr.
    for (const auto& [name, expected] : std::map<QString, int>{
             {"pnsv", 15}, {"pnim", 4}, {"pnms", 0}, {"pnim_sum", 48}, {"pndoz_gr", 5}, {"pnsum_py", 168}}) {
        EXPECT_EQ(orders.variables.at(name), Value(expected)) << qPrintable(name);
    }
    EXPECT_THAT(lines(sper_zvd(session, february), "klich doz dot"), ElementsAre("Грім 10 9", "Грім 5 9"));

    session.pbase = BaseRole::second;
    for (const Report& list :
         {sper_zv(session, february), *sper_zvb(session, february), *sper_zvz(session, february)}) {
        EXPECT_THAT(desktop.lay_out(list).plain_text().toStdString(), HasSubstr("імпортних бугаїв | 4"));
    }
    ReportRequest enterprises = february;
    enterprises.sector = Sector{Sector::enterprise};
    const Report by_bull = sper_zva(session, enterprises);
    EXPECT_EQ(by_bull.layout, "SPERZVAU");
    EXPECT_THAT(lines(by_bull, "klich dat dat1 cou doz"), ElementsAre("Грім 01/02/2024 29/02/2024 2 15"));
}

TEST_F(Sales, AListNamesItsCountriesOnlyWhenItSpansSeveral) {
    EXPECT_EQ(sper_zvb(session, february)->variables.at("plcountry"), Value(false));
    // An order reaches its country only through point, farm, district and region, so a second
    // country needs a row in each of the five tables.
    add(COUNTRY, {{COUNTRY.country, "   2"}, {COUNTRY.countrynam, "Польща"}, {COUNTRY.kdc, 2}});
    add(OBL, {{OBL.obl, "   3"}, {OBL.oblname, "Мазовецьке"}, {OBL.country, "   2"}});
    add(RAI, {{RAI.rai, "   3"}, {RAI.rainame, "Варшавський"}, {RAI.obl, "   3"}});
    add(GOSP, {{GOSP.gosp, "  14"}, {GOSP.gospname, "Ковальський"}, {GOSP.rai, "   3"}});
    add(PKT, {{PKT.pkt, "   5"}, {PKT.pktname, "Склад"}, {PKT.gosp, "  14"}});
    order(day(3, 2), "   5", thunder, 7);
    for (const Report& list : {*sper_zvb(session, february), sper_zv(session, february)}) {
        SCOPED_TRACE(list.layout.toStdString());
        EXPECT_EQ(list.variables.at("plcountry"), Value(true));
        EXPECT_THAT(lines(list, "countrynam gospname doz"), testing::Contains("Польща Ковальський 7"));
    }
}

TEST_F(Sales, AListOfOrdersTakesTheFarmFromTheTreeWhateverTheOrdersCarry) {
    // Another program's orders may keep copies of their farm's code and sector, gone stale since.
    {
        Transaction change(tables);
        change.set_column(ORD, GOSP.gosp);
        change.set_column(ORD, GOSP.pp);
        change.commit();
    }
    std::vector<Row> orders(tables[ORD].begin(), tables[ORD].end());
    // Both copies contradict the card of farm 11: a list that read them would print 99 with pp 1
    // instead of 11 with pp 0.
    for (const Row& order : orders) update(order, {{GOSP.gosp, "  99"}, {GOSP.pp, 1}});
    EXPECT_THAT(lines(*sper_zvb(session, february), "gospname gosp pp doz"),
                ElementsAre("Петренко І.І. 12 1 4", "ТОВ \"Зоря\" 11 0 10", "ТОВ \"Зоря\" 11 0 5"));
    EXPECT_THAT(lines(sper_zv(session, february), "gosp doz"), ElementsAre("12 4", "11 10", "11 5"));
}

TEST_F(Sales, NamesakeBullsShareTheirPlaceInTheListButNotTheirTotals) {
    // With one klichd for both bulls, grouping by name would add baron's 100 doses to thunder's
    // 15. The total per bull has to stay 15, while the list by farm does join them to 115.
    set_bull(baron, {{BULL.klichd, tables[BULL].find(BULL.bull, thunder)[BULL.klichd]}});
    const MaybeReport orders = sper_zvb(session, months(2, 4));
    EXPECT_THAT(lines(orders, "gosp doz"), ElementsAre("12 4", "11 10", "11 5", "11 100"));
    EXPECT_THAT(desktop.lay_out(*orders).plain_text().toStdString(), HasSubstr("Разом по бугаю | 15 |"));
    EXPECT_THAT(lines(sper_zvz(session, months(2, 4)), "gosp doz"), ElementsAre("12 4", "11 115"));
}

TEST_F(Sales, AFilterIsOnlyEverACode) {
    ReportRequest request = february;
    // The text is compared as a code, so it matches no farm and the call returns no report but a
    // message. potr_sp answers the same filter with an empty list and no message.
    request.filter = {Level::farm, "' OR ''='"};
    EXPECT_FALSE(sper_zvb(session, request));
    EXPECT_FALSE(sper_zvb(session, {.period = february.period, .bull = "' OR ''='"}));
    set_farm(zoria, {{GOSP.cows, 10}});
    EXPECT_THAT(lines(potr_sp(session, {}), "gosp"), ElementsAre("11"));
    EXPECT_THAT(lines(potr_sp(session, request), "gosp"), IsEmpty());
    EXPECT_THAT(dialogs.told(), ElementsAre("На вказану зону за вказаний період реалізація відсутня!",
                                            "По даному бугаю за вказаний період реалізація відсутня!"));
}

TEST_F(Sales, AFarmIsIdleFromTheFiftyFifthDay) {
    // From 17 January to 12 March 2024 is 14 + 29 + 12 = 55 days, the first count that is listed;
    // an order on 18 January makes it 54.
    EXPECT_THAT(lines(sper_z_55(session, {}), "gosp dn"), ElementsAre("13 55"));
    order(day(18, 1), kolos_1, baron, 1);
    const MaybeReport none_idle = sper_z_55(session, {});
    EXPECT_TRUE(none_idle && none_idle->rows.empty());
    EXPECT_THAT(lines(sper_z(session, months(1, 2)), "doz_imp doz_oth dn"), ElementsAre("1 30 54"));
}

TEST_F(Sales, EarlierYearsAreWalkedAndAStrayOrderAddsToItsYear) {
    // The folders are copied before the two extra orders, so each holds the base 149 doses. There
    // is no DATA20, and the walk back ends at that gap: DATA19 gets no row.
    for (const char* folder : {"DATA23", "DATA22", "DATA21", "DATA19"}) copy_data_to(folder);
    order({2022, 12, 30}, zoria_1, thunder, 8);
    order(day(2, 2), zoria_1, thunder, 6, {{ORD.razom, 0}, {ORD.sum, 0}});
    // 2022: the stray order's 8 subsidised doses for 80 and the folder's 149 doses, 45 subsidised, for 1490;
    // 53 of 157 doses is 33.76 %.
    EXPECT_THAT(lines(sperb(session, february), "kod month doz doz0 doz_dot doz_ndop sum cen"),
                ElementsAre("1 2 19 6 21 4 190 10", "2 2022 157 33.76 53 0 1570 0", "2 2023 149 30.2 45 0 1490 0",
                            "2 2021 149 30.2 45 0 1490 0"));
}

TEST_F(Sales, RegionsOfAllYearsAreMatchedByName) {
    copy_data_to("DATA22");
    session.settings.pbeg = 2021;
    // Only the current tables get the new name, so the region splits into one row per name. The
    // date passed next is exclusive: 19 is 10 + 5 + 4, without the 100 doses of 1 March.
    update(tables[OBL].find(OBL.obl, kyiv), {{OBL.oblname, "Столична"}});
    const WorkTable regions = spero_y(session, day(1, 3));
    EXPECT_EQ(regions.structure().columns().size(), 4u);
    EXPECT_THAT(lines(regions, "oblname doz_y doz22"),
                ElementsAre("Київська 0 30", "Столична 30 0", "Чернігівська 19 119"));
}

TEST_F(Sales, EachRowOfAFarmTakesOneVetInvoice) {
    session.settings.ppr_trans = 5;
    const auto invoice = [&](const char* key, const QString& pkt, Decimal nitrogen, Decimal sum, bool no_trans) {
        // The goods are the nitrogen plus 30 of other material, and VAT is the rest of the sum.
        // For invoice 1, 80 + 4 of transport is 84, and 100.80 - 84 leaves 16.80.
        const Decimal razom = nitrogen + 30, trans = no_trans ? 0 : percent_of(razom, 5);
        add(NAKLV, {{NAKLV.naklv, key},
                    {NAKLV.dat, day(5, 2)},
                    {NAKLV.pkt, pkt},
                    {NAKLV.razom, razom},
                    {NAKLV.trans, trans},
                    {NAKLV.pdv, sum - razom - trans},
                    {NAKLV.sum, sum},
                    {NAKLV.no_trans, no_trans}});
        add(NAKLD, {{NAKLD.naklv, key}, {NAKLD.mat, "  17"}, {NAKLD.kol, 10}, {NAKLD.vsum, nitrogen}});
        add(NAKLD, {{NAKLD.naklv, key}, {NAKLD.mat, "   1"}, {NAKLD.kol, 1}, {NAKLD.vsum, 30}});
    };
    invoice("    1", petrenko_1, 50, 100.8_d, false);
    invoice("    2", petrenko_1, 100, 156, true);
    invoice("    3", kolos_1, 100, 163.8_d, false);
    // Farm 12 has two invoices and one order: the first stands beside the 4 doses, the second gets
    // a row without doses. azot and invet include transport and VAT: 50 x 1.05 x 1.2 = 63, but 100
    // x 1.2 = 120 for the invoice without transport.
    EXPECT_THAT(lines(vv_sperg(session, february), "gosp ngosp doz0 kol azot invet sum"),
                ElementsAre("13 1 0 10 126 37.8 163.8", "12 1 4 10 63 37.8 148.8", "12 1 0 10 120 36 156",
                            "11 2 10 0 0 0 120", "11 2 5 0 0 0 60"));
    EXPECT_THAT(lines(vv_sper(session, february), "rainame doz ssum vet vtrans vpdv vsum sum"),
                ElementsAre("Броварський 0 0 130 6.5 27.3 163.8 163.8", "Ніжинський 19 228 210 4 42.8 256.8 484.8"));
}

using SemenNeed = SalesTest;

TEST_F(SemenNeed, OnlyWhatWentToAnAssignedFarmCountsAsSent) {
    for (const auto& [gosp, doz] : {std::pair(zoria, 20), {zoria, 30}, {kolos, 100}}) {
        add(ZAKR, {{ZAKR.gosp, gosp}, {ZAKR.bull, thunder}, {ZAKR.year, 2024}, {ZAKR.doz, doz}});
    }
    add(ZAKR, {{ZAKR.gosp, zoria}, {ZAKR.bull, baron}, {ZAKR.year, 2023}, {ZAKR.doz, 500}});
    order(day(1, 2), zoria_1, thunder, 70);
    order(day(1, 2), petrenko_1, thunder, 30);
    stock(thunder, straws, 20);
    stock(baron, straws, 9);
    const QString figures = "doz doz_ord doz_bank potr ne_vyst zal";
    // Thunder's 150 assigned doses less the 70 sent to zoria leave a potr of 80; the 30 for
    // Petrenko, who has no assignment, do not reduce it. The 20 in stock leave 60 as ne_vyst.
    EXPECT_THAT(lines(zakr_bull(session, whole_year()), figures), ElementsAre("150 70 20 80 60 0", "0 0 9 0 0 9"));
    EXPECT_THAT(lines(zakr_gosp(session, whole_year()), "gosp potr"), ElementsAre("13 100", "11 -20"));

    // A stock of 90 covers the 80 needed, so 10 remain as zal and the list by farm becomes empty.
    stock(thunder, granules, 70);
    EXPECT_EQ(lines(zakr_bull(session, whole_year()), figures).value(0), "150 70 90 80 0 10");
    EXPECT_THAT(lines(zakr_gosp(session, whole_year()), "gosp"), IsEmpty());
}

TEST_F(SemenNeed, AHerdsNeedIsRoundedUp) {
    session.settings.pdoz_os = 2.5_d;
    // Zoria's 15 head at 2.5 doses need 37.5, rounded up to 38; the 2 head of kolos need exactly
    // 5.
    set_farm(zoria, {{GOSP.cows, 10}, {GOSP.tels, 5}, {GOSP.sp_kv1, 10}, {GOSP.sp_kv4, 5}});
    set_farm(kolos, {{GOSP.tels, 2}});
    order(day(1, 2), zoria_2, thunder, 20);
    order({2023, 12, 1}, zoria_2, thunder, 1);
    EXPECT_THAT(lines(potr_sp(session, {}), "potr otrim zal zalm zal_kv zal_kvm"),
                ElementsAre("5 0 5 0 0 0", "38 20 18 0 0 -5"));
    // ptr_sp also counts the dose of December 2023, hence 21 where potr_sp has 20.
    EXPECT_THAT(lines(ptr_sp(session, {}), "potr otrim zal"), ElementsAre("38 21 0"));
}

using BullOrigin = SalesTest;

TEST_F(BullOrigin, ComesFromTheFirstSellerUnlessTheCardNamesOne) {
    session.settings.pcogosp = kolos;
    set_bull(baron, {{BULL.pkt, "9998"}});
    // The first POST row of each bull has no seller, so thunder's point must come from a later
    // row. Baron's card already names 9998 and keeps it.
    for (const QString& seller : {QString(), kolos_1, zoria_1}) {
        for (const QString& bull : {thunder, baron}) add(POST, {{POST.bull, bull}, {POST.pkt, seller}});
    }
    {
        // post_bull throws InUse while this hold lasts; the inner block ends it before the call
        // that has to succeed.
        const Hold card = tables.use(BULL);
        EXPECT_THROW(post_bull(session), InUse);
    }
    post_bull(session);
    EXPECT_THAT(lines(Query(tables, "SELECT pkt, kod_e FROM BULL").run(), "pkt kod_e"), ElementsAre("4 2", "9998 1"));
}

}  // namespace
}  // namespace kriostor
