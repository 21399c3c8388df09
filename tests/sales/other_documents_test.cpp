/*
 * Drives the sales windows by keystrokes, then checks printed previews, stored rows and the
 * messages told. The payment invoice tests start from a constructor that opens the window and
 * types an invoice with one line, so a body begins in the middle of an edit and its first {Ins}
 * tries to save it. The expected figures follow one path: line sums, transport, discount, then 20
 * % of VAT. The remaining tests start from the plain SalesTest and type farm papers and a product
 * dispatch.
 */
#include "sales/forms/payment_invoice_form.h"
#include "sales_fixture.h"
#include "schema/settlements_tables.h"
#include "stock/forms/dose_chooser.h"
#include "vet/forms/goods_dialogs.h"

namespace kriostor {
namespace {

using namespace known;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

// Holds an invoice that is still being typed. A test class that needs other tables or rows must
// pass them in `before`: the window is opened and filled inside this constructor, so the body of a
// derived constructor would run too late.
class PaymentInvoice : public SalesTest {
protected:
    /// 20 doses of Грім at 50.00 for Зоря, not yet saved; the focus is in their quantity.
    PaymentInvoice() : PaymentInvoice([](Tables&) {}) {}
    /// The same, after `before` has changed the tables.
    explicit PaymentInvoice(const std::function<void(Tables&)>& before) {
        before(tables);
        const Row bank = add(
            BANKM, {{"bankm", "   7"}, {"bankname", "Ощадбанк"}, {"rrax", "UA213000010000026001"}, {"mfo", "300465"}});
        // The bank is linked before cmd::rf opens the window; the first test finds Ощадбанк in the
        // preview without typing a bank.
        update(tables[RFX].first(), {{RFX.bankm, bank[BANKM.bankm]}});
        desktop.commands.run(cmd::rf);
        // An answer is left ready before the keys that open its dialog. VRvklad opens during the
        // last type() of this constructor and VDoz while 4711 is being entered inside it, hence
        // the nesting.
        answer<VRvklad>([this](VRvklad&) {
            answer<VDoz>("20{Tab}{Enter}");
            type("4711{Tab}");
            picture("v_rvklad");
            type("{Tab}{Enter}{Esc}");
        });
        type("{Ins}12032024{Tab}{Tab}{Tab}1{Tab}");
    }
};

TEST_F(PaymentInvoice, OnlyGoodsBearTransportAndTheStockStays) {
    // At 5 % the goods bear 10.00 of transport: 80 gloves at 2.50 make 200.00. The 1 000.00 of
    // doses bears none, or the figure would be 60.00.
    session.settings.ppr_trans = 5;
    add(CENA_VET, {{"mat", gloves}, {"hold", 1}, {"dat", QDate(2024, 1, 1)}, {"cena", 2.5_d}});
    answer<VNakld>("1{Tab}80{Tab}{Tab}{Enter}{Esc}");
    click("Ввод веттоварів");
    control("Знижка, %").focus();
    // The discount comes after transport and before VAT: 5 % of 1 210.00 is 60.50.
    type("5{Tab}15032024{Tab}14032024{Tab}");
    picture("rf");
    type("{Enter}");
    // 1200.00 and 10.00 of transport, less 60.50, bear 229.90 of VAT.
    EXPECT_THAT(preview(), AllOf(HasSubstr("Сперма Грім №4711 | доз | 20 | 50.000 | 1 000.00"),
                                 HasSubstr("Транспортні витрати | 10.00"), HasSubstr("Знижка 5 % | 60.50"),
                                 HasSubstr("Всього з ПДВ | 1 379.40"), HasSubstr("Ощадбанк"), HasSubstr("14/03/2024")));
    EXPECT_TRUE(tables[BANK].empty());
    EXPECT_EQ(tables[RFAKT].first()[RFAKT.rf].size(), 19);

    // Both fields are set on a row in memory and not saved. 77.00 occurs nowhere else in this
    // invoice, so finding it shows that a layout prints b_s; of these four, RFS alone does.
    Report report = payment_invoice_report(session, tables[RFAKT].first().set(RFAKT.b_s, 77).set(RFAKT.dtb, sale_day),
                                           tables[RFX].first());
    for (const char* layout : {"RF_JH", "RFO", "RFO_JH", "RFS"}) {
        report.layout = layout;
        desktop.preview(report);
        EXPECT_EQ(previewed().contains("77.00"), report.layout == "RFS");
    }
}

TEST_F(PaymentInvoice, AQuantityTakesADecimalComma) {
    type("2,5{Tab}");
    type("{Ins}");
    // 2.5 doses at 50.000 make 125.00.
    EXPECT_EQ(tables[RVKLAD].first()[RVKLAD.kol], 2.5_d);
    EXPECT_EQ(tables[RVKLAD].first()[RVKLAD.sum], 125);
    EXPECT_THAT(preview(), HasSubstr("| доз | 2.5 | 50.000 | 125.00"));
}

/// Lines kept from before, whose quantity is N(10,0).
class KeptPaymentInvoice : public PaymentInvoice {
protected:
    // Handing the change to the base as `before` gives RVKLAD its narrower column before the
    // window opens and a line is typed.
    KeptPaymentInvoice()
        : PaymentInvoice([](Tables& tables) {
              std::vector<Column> old = RVKLAD.definition.columns();
              std::ranges::replace_if(
                  old, [](const Column& each) { return each == RVKLAD.kol; },
                  Column{RVKLAD.kol.name, FieldType::number, 10, 0});
              Transaction change(tables);
              change.create(RVKLAD, old);
              change.commit();
          }) {}
};

// The refusal comes before anything is written, so neither the line nor the invoice is stored, and
// the window keeps its line. With the quantity corrected to 2 the same key saves it: 2 x 50.00 =
// 100.
TEST_F(KeptPaymentInvoice, RefusesAQuantityThatItsFieldCannotHold) {
    // Stored as it is, 2.5 would become 3 beside an amount of 125.00.
    type("2,5{Tab}");
    type("{Ins}");
    EXPECT_THAT(
        dialogs.told(),
        testing::ElementsAre("Кількість 2.5 не вміщується в поле KOL таблиці RVKLAD: воно зберігає лише цілі числа."));
    EXPECT_TRUE(tables[RVKLAD].empty());
    EXPECT_TRUE(tables[RFAKT].empty());
    grid().focus_column(RVKLAD.kol);
    grid().select(0);
    type("2{Tab}");
    type("{Ins}");
    EXPECT_EQ(tables[RVKLAD].first()[RVKLAD.kol], 2);
    EXPECT_EQ(tables[RVKLAD].first()[RVKLAD.sum], 100);
}

TEST_F(PaymentInvoice, KeepsItsLinesPointAndFiguresThroughMistakes) {
    click("Борги");
    type("100{Tab}");
    // The unknown bank 99 leaves the invoice without a bank, so МФО is missing from the print. The
    // 2 replaces the point 1 of the constructor, and the unknown 777 must not disturb it.
    control("Банк").focus();
    type("99{Tab}2{Tab}");
    control("Пункт").focus();
    type("777{Tab}");
    // Another invoice takes key and number 1 while this one is unsaved. The save has to move on to
    // 2 for both, and the two lines must carry the new key. Their 1 000.00 and 100.00 with VAT
    // make 1 320.00.
    add(RFAKT, {{"rfakt", "   1"}, {"nomrf", 1}, {"dat", sale_day}});
    type("{Ins}");

    EXPECT_EQ(tables[RFAKT].last()[RFAKT.pkt], zoria_2);
    EXPECT_EQ(tables[RVKLAD].find_all(RVKLAD.rfakt, "   2").size(), 2);
    EXPECT_THAT(preview(), AllOf(HasSubstr("№ 2 від"), HasSubstr("Всього з ПДВ | 1 320.00"), Not(HasSubstr("МФО"))));
}

TEST_F(PaymentInvoice, AFailedSaveLeavesTheStoredLinesAsTheyWere) {
    type("{Ins}+");
    click("Борги");
    type("100{Tab}");
    grid().focus_column(RVKLAD.kol);
    grid().select(0);
    OtherPc other(tree, session);
    // The stored dose line is locked by the other PC just when {Del} and {Ins} want it gone. The
    // save must be undone as a whole: one line and 1200 stay, with no debt line beside them.
    Hold lock = other.tables.lock(other.tables[RVKLAD].first());
    type("{Del}{Ins}");
    EXPECT_THAT(dialogs.told(), testing::ElementsAre("Неможливо обновити таблицю: Запис використовується іншим"));
    EXPECT_EQ(tables[RVKLAD].size(), 1);
    EXPECT_EQ(tables[RFAKT].first()[RFAKT.suma], 1200);

    // An empty Hold gives the lock back. The window still has its edited lines, so {Ins} alone
    // repeats the save: the debt of 100 with VAT is 120.
    lock = {};
    type("{Ins}");
    EXPECT_EQ(tables[RVKLAD].first()[RVKLAD.namep], "Заборгованість");
    EXPECT_EQ(tables[RFAKT].first()[RFAKT.suma], 120);
}

TEST_F(PaymentInvoice, TheOfferedDebtDateIsStoredOnlyByASave) {
    type("{Ins}{Esc}");
    // With is_qoz set, the window shows a first of the month for an invoice that has no debt date.
    // Showing it writes nothing; dtb stays null until the invoice is edited and saved.
    session.settings.is_qoz = true;
    desktop.commands.run(cmd::rf);
    EXPECT_THAT(text_of("Борг на").toStdString(), testing::StartsWith("01/"));
    EXPECT_TRUE(tables[RFAKT].first()[RFAKT.dtb].isNull());
    type("+{Ins}");
    EXPECT_EQ(tables[RFAKT].first()[RFAKT.dtb].day(), 1);
}

TEST_F(PaymentInvoice, ADeletedOneIsNoLongerPaidByItsReceipts) {
    type("{Ins}");
    const QString rf = tables[RFAKT].first()[RFAKT.rf];
    add(RFAKT, {{"rfakt", "   9"}, {"rf", "shared"}, {"nomrf", 9}, {"dat", sale_day}});
    add(RFAKT, {{"rfakt", "  10"}, {"rf", "shared"}, {"nomrf", 10}, {"dat", sale_day}});
    // Each key has one receipt. A receipt goes with the last invoice that bears its key, so
    // deleting one of the two "shared" invoices must leave that receipt in place.
    for (const QString& paid : {rf, QString("shared")}) add(NADP_RF, {{"nadp", "receipt"}, {"rf", paid}});
    desktop.commands.run(cmd::rf);
    for (const char* keys : {"{Home}", "{End}"}) {
        dialogs.answers = {true};
        type(QString(keys) + "{Del}");
    }
    EXPECT_EQ(dialogs.told().size(), 2);
    // The other invoice of the older shared key is still paid.
    EXPECT_EQ(tables[RFAKT].size(), 1);
    ASSERT_EQ(tables[NADP_RF].size(), 1);
    EXPECT_EQ(tables[NADP_RF].first()[NADP_RF.rf], "shared");
}

TEST_F(PaymentInvoice, PaidByAFarmItStaysWithIt) {
    type("{Ins}");
    // The receipt is from zoria_1. Point 4 belongs to another farm, so the save is refused and the
    // stored point stays.
    add(NADP_RF, {{NADP_RF.rf, tables[RFAKT].first()[RFAKT.rf]}, {NADP_RF.pkt, zoria_1}, {NADP_RF.sum_vrf, 600}});
    type("+");
    control("Пункт").focus();
    type("4{Tab}{Ins}");
    EXPECT_THAT(dialogs.told(), testing::ElementsAre("Рахунок оплачено надходженнями іншого господарства.\n"
                                                     "Відв'яжіть їх, перш ніж змінити пункт."));
    EXPECT_EQ(tables[RFAKT].first()[RFAKT.pkt], zoria_1);
}

using FarmPapers = SalesTest;

// The contract is added from within the invoice. After {Esc} the invoice shows 5/24, though nobody
// typed the number there.
TEST_F(FarmPapers, AContractAddedFromAnInvoiceComesBackToIt) {
    order(zoria_2, 1, 50);
    hand_over(cmd::nakls_for, zoria_2);
    click("Додати Договір");
    type("01032024{Tab}5/24");
    picture("dog");
    type("{Ins}");
    EXPECT_EQ(text_of("Пункт"), "1");
    type("{Esc}");
    EXPECT_EQ(text_of("Згідно договору №"), "5/24");
}

// What is stored is the farm, found through the typed point: 2 gives zoria, and 004, zeros and
// all, gives kolos. Likewise the typed 4711 is stored as the name Грім.
TEST_F(FarmPapers, CertificatesKeepTheFarmOfTheTypedPoint) {
    desktop.commands.run(cmd::svid_p);
    type("{Ins}2{Tab}12032024{Tab}4711{Tab}ПС-15{Tab}10032024{Ins}");
    picture("svid_p");
    EXPECT_TRUE(tables[SVID_P].find({{"gosp", zoria}, {"dat", sale_day}, {"klich", "Грім"}, {"plem_sv", "ПС-15"}}));
    desktop.commands.run(cmd::svid_v);
    type("{Ins}004{Tab}12032024{Tab}В-8{Ins}");
    picture("svid_v");
    EXPECT_TRUE(tables[SVID_V].find({{"gosp", kolos}, {"dat", sale_day}, {"vet_sv", "В-8"}}));
}

using ProductDispatch = SalesTest;

TEST_F(ProductDispatch, NeedsAnAmountAndWritesAnEditedPostingCodeAtOnce) {
    desktop.commands.run(cmd::prod);
    type("{Ins}{Tab}8{Tab}1{Tab}{Tab}{Ins}");
    EXPECT_TRUE(tables[NAKLP].empty());

    // The figures agree with each other: 3 at 10.50 make 31.50, 20 % of VAT is 6.30, together
    // 37.80.
    type("{Ins}{Tab}8{Tab}1{Tab}13{Tab}3{Tab}10,5{Tab}6.3{Tab}37.8{Tab}");
    control("Проводка").focus();
    type("703{Ins}");
    picture("prod");
    EXPECT_TRUE(tables[NAKLP].find({{"dat", sale_day}, {"pr", " 13"}, {"cena", 10.5_d}, {"sum", 37.8_d}}));
    EXPECT_EQ(entry_of(tables, PR, " 13")[PR.sh], "703");

    // The code is the product's, not the dispatch's: cancelling the dispatch keeps it.
    type("{Ins}{Tab}8{Tab}1{Tab}13{Tab}");
    control("Проводка").focus();
    type("704{Tab}");
    EXPECT_EQ(entry_of(tables, PR, " 13")[PR.sh], "704");
    type("{Esc}");
    EXPECT_EQ(tables[NAKLP].size(), 1);
    EXPECT_EQ(entry_of(tables, PR, " 13")[PR.sh], "704");
}

}  // namespace
}  // namespace kriostor
