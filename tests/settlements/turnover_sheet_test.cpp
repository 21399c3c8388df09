/*
 * Checks the turnover sheet and the obm balances by booking documents with telling amounts and
 * comparing whole lines of text. The sheet() helper covers March unless told otherwise and reads
 * ptso_ob from the session at the call, so a test sets it beforehand. In each expected line the
 * opening balance plus debit less credit gives the closing one.
 */
#include "settlements/turnover_sheet.h"

#include "settlements/settlements_fixture.h"

namespace kriostor {
namespace {

class TurnoverSheet : public Settlements {
protected:
    QStringList sheet(Sector sector = {}, DateRange period = march) {
        return lines_of(turnover_sheet(tables, period, sector, session.ptso_ob),
                        {"gosp", "dt0", "kt0", "dt", "kt", "dt1", "kt1", "ost1", "prym"});
    }
};

TEST_F(TurnoverSheet, PlacesEverySourceByItsDateAndSide) {
    opening(OB, zoria, -500);
    opening(OB_SB, zoria, 7000);
    book(ORD, zoria_1, day(29, 2), 100);
    book(ORD, zoria_2, day(1, 3), 800);
    book(ORD, zoria_1, day(1, 4), 5000);
    book(NAKLV, zoria_1, day(31, 3), 800);
    book(NAKLP, zoria_1, day(5, 3), 40);
    book(NADP, zoria_1, day(5, 3), 200);
    book(POST, zoria_1, day(5, 3), 20);
    book(NAKLPV, zoria_1, day(5, 3), 2);
    book(NADPSB, zoria_1, day(5, 2), 3000);
    book(NADPBB, zoria_1, day(5, 3), 1000);
    book(ORD, " 999", day(5, 3), 9);
    tables.remove(book(ORD, kolos_1, day(5, 3), 9));

    // The opening is -500 + 100 = -400, a credit. Debit is 800 + 800 + 40 + 1000 and credit 200 +
    // 20 + 2 + 1000, as NADPBB counts on both sides, so the line closes at -400 + 2640 - 1222 =
    // 1018.
    EXPECT_THAT(sheet(), ElementsAre("11|0|400|2640|1222|1018|0|1018|"));
    // A reversed period has no turnover; what was booked before 1 April becomes the opening
    // balance.
    EXPECT_THAT(sheet({}, {day(1, 4), day(1, 3)}), ElementsAre("11|1018|0|0|0|1018|0|1018|"));
    EXPECT_THAT(lines_of(obm_report(session, SheetKind::repayments, {march}, {}).rows, {"gosp", "kt"}),
                ElementsAre("11|1000"));
    EXPECT_THAT(lines_of(obm(session), {"ost1"}), ElementsAre("6018"));
    EXPECT_THAT(lines_of(obm(session, true), {"ost1"}), ElementsAre("218"));
}

TEST_F(TurnoverSheet, CountsTechniciansOnlyWhenAsked) {
    // Each report is worth 120: once they are counted, February's is the opening credit and
    // March's joins the 5 to make 125.
    technician_report(2);
    technician_report(3);
    book(NADP, petrenko_1, day(5, 3), 5);
    EXPECT_THAT(sheet(), ElementsAre("12|0|0|0|5|0|5|-5|"));
    session.ptso_ob = true;
    EXPECT_THAT(sheet({Sector::private_sector}), ElementsAre("12|0|120|0|125|0|245|-245|"));
    EXPECT_THAT(sheet({Sector::enterprise}), IsEmpty());
}

TEST_F(TurnoverSheet, FoldsBranchesAndLosesNone) {
    opening(OB, kolos, 300);
    opening(OB, petrenko, -100);
    book(ORD, petrenko_1, day(5, 3), 50'000'000'000);
    make_branch(kolos, zoria);
    make_branch(petrenko, kolos);
    EXPECT_THAT(sheet(), ElementsAre("11|200|0|50000000000|0|50000000200|0|50000000200|З філіями"));
    EXPECT_THAT(sheet({Sector::private_sector}), ElementsAre("12|0|100|50000000000|0|49999999900|0|49999999900|"));

    // A head that is not in the directory, then two farms heading each other, must not drop a
    // balance from the total.
    for (const QString& head : {QString(" 777"), petrenko}) {
        make_branch(kolos, head);
        EXPECT_EQ(total(obm(session), OBM.ost1), Decimal(50'000'000'200));
    }
}

}  // namespace
}  // namespace kriostor
