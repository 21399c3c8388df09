/*
 * Checks the settlement reports against one another and against sums that can be worked out by
 * hand. The tests book documents, build a report, mostly for March 2024, and look at it in two
 * ways: lines_of reads its rows, and shown previews it and returns the text as printed. busy_farm
 * is the shared set of documents on which balance, turnovers, acts and postings have to agree, so
 * a changed amount there moves the figures in several tests. Documents dated just outside a
 * period, or with unknown codes, show what each report leaves out.
 */
#include "settlements/acts.h"
#include "settlements/debtor_lists.h"
#include "settlements/postings.h"
#include "settlements/settlements_fixture.h"
#include "settlements/turnover_sheet.h"
#include "support/layouts.h"

namespace kriostor {
namespace {

class SettlementReports : public Settlements {
protected:
    QString shown(const Report& report) {
        desktop.preview(report);
        return previewed();
    }
    // Sets the period of the scope itself, so callers give only the choice of farms, and an empty
    // scope takes them all. Each line is the farm, then its balance at the start and at the end of
    // the period.
    QStringList debtors(DebtorScope scope, Debtors pnpar = Debtors::all_farms, Decimal limit = {}) {
        scope.period = period;
        return lines_of(who(session, scope, pnpar, limit).rows, {"gosp", "ost", "ost1"});
    }
    /// Зоря opens at 1,500.00 with its doubtful debt, is charged 2,440.00 in March and credited 1,322.00.
    void busy_farm() {
        // The opening of 1,500.00 is 900 + 500 here and the 100 ordered in February. March then
        // gives 1500 + 2440 - 1322 = 2618.
        opening(OB, zoria, 900);
        opening(OB_SB, zoria, 500);
        book(ORD, zoria_1, day(28, 2), 100);
        book(ORD, zoria_1, day(4, 3), 800, {{"nord", "123456"}, {"klich", "Грім"}});
        book(NAKLV, zoria_2, day(5, 3), 600, {{"naklv", "    1"}, {"nom", "15"}});
        // An act words this order as 30 * 27.778 = 833.34 without VAT, while the balance takes the
        // 1000 booked. It falls on the last day of the period and must count.
        book(ORD, zoria_1, day(31, 3), 1000, {{"nord", "    12"}, {"klich", "Грім"}, {"doz", 30}, {"cena", 27.778_d}});
        // One day past the period: were it counted, the closing balances would be 7 higher.
        book(ORD, zoria_1, day(1, 4), 7);
        book(NAKLP, zoria_1, day(6, 3), 40, {{"pr", " 13"}, {"nom", "3"}});
        book(NADP, zoria_1, day(7, 3), 1000, {{"np", "  1"}, {"pr", " 12"}, {"nadp", "key"}, {"prov", "31"}});
        // No kind of receipt has the code 99. Some reports print the bare code, others leave the
        // sum out.
        book(NADPSB, zoria_1, day(8, 3), 300, {{"np", " 99"}, {"pr", " 13"}, {"prov", "36"}});
        book(POST, zoria_1, day(9, 3), 20, {{"klich", "Барон"}, {"nom", "5820"}});
        book(NAKLPV, zoria_1, day(10, 3), 2, {{"nom", "8"}});
    }

    const Period period = vib_dt_period(march);
};

TEST_F(SettlementReports, AgreeOnTheBalanceButForDoubtfulDebts) {
    busy_farm();
    EXPECT_THAT(layout_faults(), IsEmpty());
    // These sheets leave out the doubtful debt, of which 500 - 300 = 200 is still open: 2618 - 200
    // = 2418.
    for (const SheetKind kind : {SheetKind::by_farms, SheetKind::totals}) {
        EXPECT_THAT(shown(obm_report(session, kind, period, {})), HasText("2 418.00"));
    }
    EXPECT_THAT(shown(obm_report(session, SheetKind::repayments, period, {})), HasText("300.00"));
    EXPECT_THAT(debtors({}), ElementsAre("11|1000|2418"));
    // With plsum the list adds the doubtful debt back and so agrees with the act on 2 618.00.
    EXPECT_THAT(shown(who(session, {.period = period, .plsum = true}, Debtors::owing)), HasText("2 618.00"));
    // Neither is_jh nor bold text may alter the balance, so all four combinations are tried.
    for (const bool is_jh : {false, true}) {
        session.settings.is_jh = is_jh;
        for (const bool bold : {false, true}) {
            EXPECT_THAT(shown(act_p(session, {}, period, {.plBold_Text = bold}).act), HasText("2 618.00 грн"));
        }
    }
    // These leave out the repayment, whose code is unknown; the last also the purchase of vet goods.
    EXPECT_THAT(shown(act_sp(session, {}, period)), HasText("2 918.00 грн"));
    // Without the repayment of 300 the balance is 2618 + 300 = 2918, and without the vet goods of
    // 2 as well it is 2920.
    for (const char* layout : {"ACT", "ACT_RP"}) {
        const Report report = act(session, {}, as_at_period(2024, march.to), layout);
        EXPECT_THAT(shown(report), HasText("2 920.00 грн"));
        // The totals alone print no documents.
        EXPECT_EQ(shown(report).contains("орд."), QString(layout) == "ACT") << layout;
    }
}

TEST_F(SettlementReports, DebtorListKeepsByItsLimitAndBringsInFamilies) {
    opening(OB, zoria, 10000);
    opening(OB, petrenko, -5);
    opening(OB, kolos, 0.01_d);
    // A debt of 0.01 is enough to be listed, while petrenko, with a balance of -5, is not. Farm 13
    // comes before 11, so the rows are not in order of number.
    EXPECT_THAT(debtors({}, Debtors::owing), ElementsAre("13|0.01|0.01", "11|10000|10000"));
    // The limit is inclusive: a debt of exactly 10000 stays.
    EXPECT_THAT(debtors({}, Debtors::from_limit, 10000), ElementsAre("11|10000|10000"));
    make_branch(kolos, zoria);
    make_branch(petrenko, zoria);
    // Only kolos lies in this district, yet its whole family is listed under the head farm, zoria:
    // 10000 - 5 + 0.01 = 9995.01.
    EXPECT_THAT(debtors({district(brovary)}), ElementsAre("11|9995.01|9995.01"));
    // With a head farm that does not exist, kolos stands for itself again and zoria drops out of
    // the district's list.
    make_branch(kolos, " 777");
    EXPECT_THAT(debtors({district(brovary)}), ElementsAre("13|0.01|0.01"));
}

TEST_F(SettlementReports, TurnoversSplitByKind) {
    busy_farm();
    // The nitrogen takes 100 / 480 of the invoice's transport of 20 and VAT of 100: 4.17 and 20.83.
    update(tables[NAKLV].first(), {{"razom", 480}, {"trans", 20}, {"pdv", 100}});
    add(NAKLD, {{"naklv", "    1"}, {"mat", "  17"}, {"vsum", 100}});
    add(NAKLD, {{"naklv", "    1"}, {"mat", "   1"}, {"vsum", 380}});
    const Report list = whoiswho(session, {.period = period, .plsum = true});
    // The invoice of 600 is split into nitrogen, 100 + 4.17 + 20.83 = 125, and the remaining 475.
    // With 1800 for orders and 40 from NAKLP the charges come to 2440. The total kt is 22 above
    // its four columns, since it also holds the purchases of 20 and 2.
    EXPECT_THAT(lines_of(list.rows, {"dt1", "dt2", "dt3", "dt4", "kt1", "kt2", "kt3", "kt4", "kt"}),
                ElementsAre("1800|125|475|40|1000|300|0|0|1322"));
    EXPECT_THAT(shown(list), HasText("475.00"));
}

TEST_F(SettlementReports, OldDebtsAreThoseThatHaveNotMoved) {
    opening(OB, zoria, 500);
    opening(OB, kolos, 500);
    // The charge and the receipt cancel out, so the balance of kolos stays at 500. It is left out
    // because it had movements, not because its debt changed.
    book(ORD, kolos_1, day(1, 2), 10);
    book(NADP, kolos_1, day(1, 2), 10);
    copy_data_to("DATA23");
    copy_data_to("DATA22");
    // Changed after the copying, so that only DATA22 differs. One hundredth less is enough to keep
    // the debt out of the older columns.
    update(tables[in_folder("DATA22", OB)].first(), {{OB.ost, 499.99_d}});
    EXPECT_THAT(lines_of(borg3(session).rows, {"gosp", "borg1", "borg2", "borg3"}), ElementsAre("11|500|0|0"));
    EXPECT_THAT(shown(borg3(session)), HasText("2021"));
}

TEST_F(SettlementReports, DoubtfulDebtsShrinkByRepaymentsBeforeTheDate) {
    opening(OB_SB, zoria, 1000);
    book(NADPSB, zoria_2, day(15, 1), 300);
    // Dated the very day of the list, and so not deducted: 1000 - 300 = 700.
    book(NADPSB, zoria_2, day(1, 3), 200);
    book(NADPSB, kolos_1, day(15, 1), 11);
    const Report report = z_sumn(session, Debt::doubtful, day(1, 3));
    EXPECT_THAT(lines_of(report.rows, {"gosp", "sum", "ost1"}), ElementsAre("11|300|700"));
    // kolos has no opening doubtful debt and gets no row, but the printed text must still contain
    // 11.00.
    EXPECT_THAT(shown(report), HasText("11.00"));
    // Farm, district and region are what the list needs; a country missing above them leaves it as it is.
    for (const Row& oblast : tables[OBL]) update(oblast, {{OBL.country, "  99"}});
    EXPECT_THAT(lines_of(z_sumn(session, Debt::doubtful, day(1, 3)).rows, {"gosp", "sum", "ost1"}),
                ElementsAre("11|300|700"));
}

TEST_F(SettlementReports, ActWordsEveryDocumentAndNamesPaidInvoices) {
    busy_farm();
    make_branch(kolos, zoria);
    opening(OB_BB, petrenko, 5);
    // Two allocations under the key of the receipt of 7 March. The first is printed with the sum
    // of its invoice in brackets, as 600 paid of 900.
    for (const int paid : {600, 400}) {
        add(NADP_RF, {{"nadp", "key"}, {"dat_rf", day(1, 3)}, {"sum_vrf", paid}, {"sum_rf", 900}});
    }
    const Report act = act_p(session, {}, period, {.plPRN_RF = true}).act;
    // Rows are grouped by kod and run by date within it. The first order has no doses or price, so
    // its words show 0.00 although 800 was charged. The unknown kind of receipt appears as its
    // code, 99, where a name would stand.
    EXPECT_THAT(lines_of(act, {"kod", "txt"}),
                ElementsAre("0|", "1|04.03.2024 орд.123456 Грім                0 *   0.000 =         0.00 грн без ПДВ",
                            "1|31.03.2024 орд.   12 Грім               30 *  27.778 =       833.34 грн без ПДВ",
                            "2|05.03.2024 - накладна - 15        на суму         600.00",
                            "3|06.03.2024 Азот             3         на суму          40.00",
                            "4|07.03.2024 - Грошові кошти     за: Сперма               1,000.00",
                            "4|08.03.2024 -  99               за: Азот                   300.00",
                            "5|09.03.2024 - сперма Барон             N%: 5820                20.00",
                            "7|10.03.2024 - веттовари  накладна № 8     - на суму:         2.00"));
    EXPECT_THAT(shown(act),
                AllOf(HasText("Згідно рахунків - 01.03.2024 - 600.00грн. (900.00грн.), 01.03.2024 - 400.00грн."),
                      HasText("16624, Україна, Чернігівська обл., Ніжинський р-н."), HasText("Колос")));
}

/// An act is of the documents as they stood when it was made: one renumbered, changed or deleted while it is shown
/// keeps its number and its words, in its rows and in print, each time they are read.
TEST_F(SettlementReports, ActShowsItsDocumentsAsTheyStoodWhenItWasMade) {
    busy_farm();
    const Report act = act_p(session, {}, period, {}).act;
    const QStringList before = lines_of(act, {"kod", "nnom", "txt"});
    // Makes sure the rows hold the order as booked; without this, the comparisons below would also
    // pass on empty lists.
    ASSERT_THAT(before, testing::Contains(
                            "1|12|31.03.2024 орд.   12 Грім               30 *  27.778 =       833.34 грн без ПДВ"));
    // One document is changed and another deleted after the act was made, to show that the act no
    // longer depends on the tables.
    update(tables[ORD].find(ORD.nord, "    12"), {{ORD.nord, "    99"}, {ORD.klich, "Барон"}});
    tables.remove(tables[NAKLV].find(NAKLV.naklv, "    1"));
    EXPECT_EQ(lines_of(act, {"kod", "nnom", "txt"}), before);
    EXPECT_THAT(shown(act), AllOf(HasText("орд. 12 Грім 30"), HasText("накладна - 15")));
    // Read once more after the preview, because printing must not refresh the rows either.
    EXPECT_EQ(lines_of(act, {"kod", "nnom", "txt"}), before);
}

TEST(CommaAmount, GroupsThousandsRightAlignedAndNeverCut) {
    // 999.995 rounds up to 1,000.00 and so gains a comma. The last two are wider than the width
    // asked for, and come out whole instead of being cut to 4 or 5 characters.
    const std::vector<std::tuple<Decimal, int, QString>> cases = {
        {0, 6, "  0.00"},          {999.995_d, 8, "1,000.00"}, {123456.7_d, 12, "  123,456.70"},
        {-1234, 10, " -1,234.00"}, {-999, 4, "-999.00"},       {1234567.891_d, 5, "1,234,567.89"},
    };
    for (const auto& [amount, width, text] : cases) EXPECT_EQ(comma_amount(amount, width), text) << text.toStdString();
}

TEST_F(SettlementReports, ActNamesAFarmThatOnlySoldToUsTheSupplier) {
    book(ORD, zoria_1, day(4, 3), 800);
    book(POST, kolos_1, day(9, 3), 500, {{"klich", "Барон"}, {"nom", "5820"}});
    // A farm that both bought and sold stays our buyer, here owed by us on balance.
    book(ORD, petrenko_1, day(4, 3), 100);
    // The balance is 100 - 300 = -200. The roles stay as for a buyer, and it is the sentence on
    // the debt that turns round, with the supplier owing 200.00.
    book(POST, petrenko_1, day(9, 3), 300, {{"klich", "Барон"}, {"nom", "5820"}});
    // The enterprise owes Колос for the semen and is owed by Зоря; each act names the roles of its own farm.
    EXPECT_THAT(
        shown(act_p(session, {}, period, {}).act),
        AllOf(HasText("Покупець | ПрАТ \"Племсервіс\"\nм. Ніжин, вул. Польова, 12\nПостачальник | ПСП \"Колос\""),
              HasText("за даними покупця"), HasText("Постачальник | ПрАТ \"Племсервіс\""),
              HasText("Покупець | ТОВ \"Зоря\""), HasText("Від постачальника"), HasText("Від покупця"),
              HasText("заборгованість покупця перед постачальником становить 500.00 грн"),
              HasText("заборгованість покупця перед постачальником становить 800.00 грн"),
              HasText("Покупець | Петренко І.І."),
              HasText("заборгованість постачальника перед покупцем становить 200.00 грн")));
}

TEST_F(SettlementReports, LetterNamesTheLatestDeliveriesThatMakeUpTheDebt) {
    book(ORD, zoria_1, day(1, 3), 800);
    book(NAKLV, zoria_1, day(2, 3), 300);
    book(ORD, zoria_1, day(2, 3), 1000);
    book(NADP, zoria_1, day(3, 3), 600);
    // kolos has only paid, so it owes nothing and gets no letter.
    book(NADP, kolos_1, day(3, 3), 1);
    for (const char* bankm : {"  91", "  92"}) add(BANKM, {{"bankm", bankm}, {"rrax", QString("UA") + bankm}});
    update(tables[RFX].first(), {{RFX.bankm, "  91"}});
    add(RFAKT, {{"pkt", zoria_2}, {"dat", day(1, 3)}, {"bankm", "  92"}});

    // The debt is 800 + 300 + 1000 - 600 = 1500. Going back from the latest, the deliveries of 2
    // March make 1300, which is too little, so the order of 1 March is named as well, at its full
    // 800.
    const Report letters = act_p(session, {}, period, {.plLetter = true}).letters;
    EXPECT_THAT(lines_of(letters.rows, {"suma", "txt1", "txt2"}),
                ElementsAre("1500|02.03.2024 - 1000.00 грн.; 01.03.2024 - 800.00 грн.|02.03.2024 - 300.00 грн."));
    EXPECT_THAT(shown(letters), HasText("91"));

    // The debt falls to 1000, which the order of 2 March covers alone. The invoice of that same
    // day is no longer named, so orders are taken before invoices.
    book(NADP, zoria_1, day(4, 3), 500);
    const Report large = act_p(session, {}, period, {.plLetter = true, .plBANK_D = false, .plBLIND = true}).letters;
    EXPECT_THAT(lines_of(large.rows, {"txt1", "txt2"}), ElementsAre("02.03.2024 - 1000.00 грн.|"));
    // Here plBANK_D is off and the account is 92, from the invoice of zoria, although that invoice
    // was made out to another of its points. The letter before showed 91, from RFX.
    EXPECT_THAT(shown(large), HasText("92"));
}

TEST_F(SettlementReports, MonthlyActDatesTechniciansByAReceiptWithinTheMonth) {
    session.ptso_ob = true;
    // The second argument is the day of the receipt. 12 February lies within the month of its
    // report and dates the row; 2 April lies outside March, so that row gets the first of the
    // month.
    technician_report(2, day(12, 2));
    technician_report(3, day(2, 4));
    const Report act = act_sp(session, {}, vib_dt_period({day(1, 1), march.to}));
    EXPECT_THAT(lines_of(act, {"dat", "kt"}), ElementsAre("12/02/2024|120", "01/03/2024|120"));
    // The balance at the end of the month runs on: 120 after February, 120 + 120 = 240 after
    // March.
    EXPECT_THAT(shown(act).toStdString(),
                testing::ContainsRegex("кінець місяця[ |]*120.00(.|\n)*кінець місяця[ |]*240.00"));
    EXPECT_TRUE(act_s(session, {}, period).rows.empty());
}

TEST_F(SettlementReports, PostingsGoToTheirAccounts) {
    busy_farm();
    session.ptso_ob = true;
    technician_report(3);
    // Booked without a prov, so its 9 shows up under posting 0 of the private sector.
    book(NADP, petrenko_1, day(7, 3), 9, {{"np", "  1"}, {"pr", " 12"}});
    const auto postings = [&](Sector::Kind sector) {
        return lines_of(z_nadp(session, period, {sector}).rows, {"prov", "dt", "kt", "comments"});
    };
    // Row 999 is the total: 2440 + 300 = 2740 and 20 + 2 + 1000 + 300 = 1322. In print its number
    // is left blank.
    EXPECT_THAT(postings(Sector::enterprise), ElementsAre("7|2440|20|Купівля сперми", "8|0|2|Купівля веттоварів",
                                                          "31|0|1000|", "36|0|300|", "99|300|0|", "999|2740|1322|"));
    EXPECT_THAT(postings(Sector::private_sector), ElementsAre("0|0|9|", "80|0|120|ТШО", "999|0|129|"));
    EXPECT_THAT(shown(z_nadp(session, period, {Sector::enterprise})),
                AllOf(HasText("7 | Реалізовано господарствам, купівля сперми | 2 440.00 | 20.00"),
                      HasText("31 | Надходження від господарств |  | 1 000.00"),
                      HasText("99 | Погашено сумнівного і безнадійного боргу | 300.00"),
                      HasText("\n | Всього | 2 740.00 | 1 322.00")));
    // With no sector given both are added up: 1322 + 129 = 1451.
    EXPECT_THAT(shown(z_nadp(session, period, {})), HasText("1 451.00"));
    for (const char* layout : {"Z_NP", "Z_NPM"}) {
        // Only the 1000 and the 9 are of this kind; the 300 under code 99 must not be added to
        // them.
        EXPECT_THAT(shown(receipts_by_product(tables, layout, period)), HasText("Грошові кошти | 1 009.00"));
    }
}

TEST_F(SettlementReports, ReceiptsAddUpByProductAndKindWithinThePeriod) {
    add(NP, {{"np", "  2"}, {"npname", "Взаємозалік"}});
    // The first and last day of March count, 1 April does not. The 50 and the 60 have an unknown
    // kind and an unknown product and are left out, so they appear in no row.
    for (const auto& [pr, np, dat, sum] : {std::tuple(" 13", "  1", day(1, 3), 5),
                                           {" 12", "  2", day(2, 3), 7},
                                           {" 12", "  1", day(31, 3), 20},
                                           {" 12", "  1", day(3, 3), 3},
                                           {" 12", "  1", day(1, 4), 100},
                                           {" 12", " 77", day(3, 3), 50},
                                           {" 99", "  1", day(3, 3), 60}}) {
        book(NADP, zoria_1, dat, sum, {{"pr", pr}, {"np", np}});
    }
    // Rows come by product and then by kind, whatever the order of booking. The two receipts alike
    // in both are added up: 20 + 3 = 23.
    EXPECT_THAT(lines_of(receipts_by_product(tables, "Z_NP", period).rows, {"pr", "np", "prname", "npname", "sum"}),
                ElementsAre("12|1|Сперма|Грошові кошти|23", "12|2|Сперма|Взаємозалік|7", "13|1|Азот|Грошові кошти|5"));
}

}  // namespace
}  // namespace kriostor
