/*
 * Takes sales invoices, purchases and write-offs through their forms and checks the stored rows,
 * the printed papers and the stock that follows from them. Saving a document posts its quantities
 * to the goods, editing replaces the earlier posting, and deleting takes it back. Several tests
 * open a second session on the same tables to see how keys, numbers and locks behave between two
 * computers. Most of them share one typed invoice of 15 gloves and 10 kg of nitrogen, so the
 * expected figures start from 100 gloves and no nitrogen.
 */
#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include "directories/customer.h"
#include "schema/sales_tables.h"
#include "support/layouts.h"
#include "vet/forms/goods_dialogs.h"
#include "vet/forms/movement_forms.h"
#include "vet/forms/vet_invoice_form.h"
#include "vet/vet_invoice.h"
#include "vet_fixture.h"

namespace kriostor {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class VetInvoice : public VetTest {
protected:
    /// 15 gloves and 10 kg of nitrogen for Зоря, not yet saved; the focus is in the quantity of the gloves.
    void start_invoice() {
        type(
            "{Ins}12032024{Tab}{Tab}1{Tab}{Tab}{Tab}{Tab}{Tab}1{Tab}15{Tab}{Tab}{Enter}17{Tab}10{Tab}{Tab}{Enter}{Esc}");
    }

    // Opened when the test object is built, after the base class has filled the tables and
    // registered the commands the form relies on.
    VetForm& form = open<VetForm>();
};

TEST_F(VetInvoice, PrintsToTheKopeckWithItsContractAndPowerOfAttorney) {
    add(DOG, {{"gosp", known::zoria}, {"dog_nom", "7/24"}, {"dat", QDate(2024, 2, 1)}});
    // This contract is dated after the invoice of 12 March, so the paper must name 7/24, the one
    // already in force.
    add(DOG, {{"gosp", known::zoria}, {"dog_nom", "9/24"}, {"dat", QDate(2024, 4, 1)}});
    add(DORUCH, {{"gosp", known::zoria},
                 {"year", 2024},
                 {"d_ser", "АБ"},
                 {"d_nom", 15},
                 {"cherez_k", "Коваль О.П."},
                 {"d_dat", QDate(2024, 1, 9)}});
    start_invoice();
    picture("vet_editing");
    type("{Ins}");
    update(tables[VETX].first(), {{VETX.s1, 2}});
    type("p");
    // 15 × 2.505 = 37.575; 2 % of 237.58 = 4.7516; 20 % of 242.33 = 48.466.
    const QString paper = previewed();
    EXPECT_THAT(
        paper.toStdString(),
        AllOf(HasSubstr("Накладна № 1 від 12 березня 2024 р."), HasSubstr("Рукавиці | штук | 15 | 2.505 | 37.58"),
              HasSubstr("237.58"), HasSubstr("Транспортні витрати | 4.75"), HasSubstr("ПДВ | 48.47"),
              HasSubstr("Двісті дев’яносто гривень 80 копійок"), HasSubstr("№ 7/24 від 01/02/2024"),
              HasSubstr("серія АБ № 15 від 09/01/2024"), HasSubstr("Тел.: 04631-68-123, вул. Миру, 5, Ферма 1"),
              Not(HasSubstr("Знижка"))));
    // Amounts are rounded at each step before the next one uses them: 37.58 + 200.00 = 237.58,
    // with transport 4.75 it is 242.33, and with VAT 48.47 it is 290.80.
    EXPECT_EQ(paper.count("Всього з ПДВ | 290.80"), 2);
    EXPECT_THAT(layout_faults(), IsEmpty());
}

TEST_F(VetInvoice, StockFollowsEditsMarksCancelAndDeletion) {
    start_invoice();
    type("{Ins}");
    EXPECT_EQ(stock(gloves), 85);
    // Stock may go below zero: 10 kg are sold with none in store, and the save is still accepted.
    EXPECT_EQ(stock(nitrogen), -10);

    // Starts an edit and walks from the header to the quantity of the first line, which is the
    // nitrogen; the gloves are below it.
    const QString to_lines = "+{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Home}";
    // The 99 is abandoned with Esc, so the posting of the saved invoice must stay as it was.
    type(to_lines + "99{Tab}{Esc}");
    EXPECT_EQ(stock(nitrogen), -10);
    // The nitrogen line is removed and its 10 kg come back, while the gloves go from 15 to 20. The
    // old quantity is returned before the new one is taken: 100 - 20 = 80, not 85 - 20.
    type(to_lines + "{Del}{Down}20{Ins}");
    EXPECT_EQ(stock(nitrogen), 0);
    EXPECT_EQ(stock(gloves), 80);
    EXPECT_EQ(tables[NAKLV].first()[NAKLV.razom], 50.10_d);

    dialogs.answers = {true};
    type("{Del}");
    dialogs.told();
    EXPECT_EQ(stock(gloves), 100);
    EXPECT_TRUE(tables[NAKLD].empty());
}

TEST_F(VetInvoice, AnotherPointKeepsAndRepricesTheUnsavedLinesAndAnUnknownOneIsRefused) {
    start_invoice();
    control("Пункт").focus();
    // No point has the code 77, so the box refuses it and the invoice keeps the point it had.
    type("77{Tab}");
    EXPECT_EQ(form.record[NAKLV.pkt], known::zoria_1);
    control("Пункт").focus();
    type("4{Tab}");
    click("Х");
    type("{Ins}");
    // 15 × 2.00 under policy 2, and 10 × 20.00 under policy 1, since 2 has no price for nitrogen.
    EXPECT_EQ(tables[NAKLV].first()[NAKLV.sum], 276);
}

TEST_F(VetInvoice, TwoPcsGetDifferentKeysAndNumbersAndTheirPostingsAddUp) {
    start_invoice();
    OtherPc other(tree, session);
    // The other computer saves first and takes key and number 1 while our invoice is still open
    // and unsaved.
    Row theirs = other.tables[NAKLV].new_row({{"nom", "1"}, {"dat", QDate(2024, 3, 1)}, {"pkt", known::kolos_1}});
    WorkTable lines = vet_lines(other.tables, vet_invoices, theirs);
    lines.append({{"mat", gloves}, {"kol", 5}});
    Transaction change(other.tables);
    save_vet_invoice(change, other.session, theirs, lines, true);
    change.commit();

    type("{Ins}");
    // Key and number are settled at the save, so ours moves on to 2 instead of clashing with the
    // row stored meanwhile.
    EXPECT_EQ(form.record[NAKLV.naklv], "    2");
    EXPECT_EQ(form.record[NAKLV.nom], "2");
    EXPECT_EQ(grid().row_count(), 2);
    // Both sales count, 100 - 5 - 15. Posting from a quantity read before the other save would
    // give 85.
    EXPECT_EQ(stock(gloves), 80);

    // Starting an edit locks the row until the edit ends, so the other session cannot take it.
    type("+");
    EXPECT_THROW((void)other.tables.lock(other.tables[NAKLV].last()), InUse);
}

TEST_F(VetInvoice, AFailedSaveOrDeletionWritesNothingAndTheSaveCanBeRepeated) {
    start_invoice();
    {
        OtherPc other(tree, session);
        // With the nitrogen locked, the gloves must not be posted on their own: header, lines and
        // stock are written together or not at all. The lock lasts until the end of this block.
        const Hold lock = other.tables.lock(entry_of(other.tables, MAT, nitrogen));
        type("{Ins}");
        EXPECT_THAT(dialogs.told(), ElementsAre("Неможливо обновити таблицю: Запис використовується іншим"));
        EXPECT_TRUE(tables[NAKLV].empty() && tables[NAKLD].empty());
        EXPECT_EQ(stock(gloves), 100);
    }
    // Repeats the save without typing again, since the failed attempt left the invoice in the
    // form.
    type("{Ins}");
    EXPECT_EQ(stock(gloves), 85);

    OtherPc other(tree, session);
    // Now the gloves are locked and the deletion fails. The nitrogen must stay at -10, which shows
    // that its share was not returned alone.
    const Hold lock = other.tables.lock(entry_of(other.tables, MAT, gloves));
    dialogs.answers = {true};
    type("{Del}");
    EXPECT_THAT(dialogs.told(), ElementsAre("Ви хочете витерти цей запис?",
                                            "Неможливо обновити таблицю: Запис використовується іншим"));
    EXPECT_EQ(tables[NAKLD].size(), 2);
    EXPECT_EQ(stock(nitrogen), -10);
}

TEST_F(VetInvoice, AStoredLineOfAnUnknownGoodCountsButANewOneIsRefused) {
    add(NAKLV, {{"naklv", "    1"}, {"pkt", known::zoria_1}, {"no_trans", true}});
    add(NAKLD, {{"naklv", "    1"}, {"mat", " 500"}, {"kol", 2}, {"cena", 5}, {"vsum", 10}});
    Row invoice = tables[NAKLV].first();
    // The stored line counts with its 10 although its good is not in the directory. Without
    // transport the sum is 10 + 20 % = 12.
    total_vet_invoice(session.settings, invoice, vet_lines(tables, vet_invoices, invoice));
    EXPECT_EQ(invoice[NAKLV.sum], 12);

    QStringList entered;
    answer<VNakld>([&](VNakld&) {
        // Typed anew, the same unknown code is refused and the focus stays in its box.
        type("500{Tab}{Esc}");
        EXPECT_EQ(focused(), "Код");
        // Part of a name finds the pipettes. They have no price in the list, so it is typed, with
        // a comma: 3 × 1.5 = 4.5.
        type("{Tab}Піп{Tab}{Enter}3{Tab}1,5{Tab}");
        picture("v_nakld");
        type("{Enter}{Esc}");
    });
    VNakld(desktop, {.add = [&](const Row& line) { entered << line[MAT.mat] + "=" + line["vsum"].to_text(); }}).exec();
    EXPECT_THAT(entered, ElementsAre(pipettes + "=4.5"));
}

TEST_F(VetInvoice, TakesAContractAddedMeanwhileAndRemembersThePowerOfAttorney) {
    // Stands in for the contract window: it adds a contract for the farm of the given point and
    // leaves another form open above the invoice.
    desktop.commands.add(cmd::new_dog, [&](const QString& pkt) {
        add(DOG, {{"gosp", place_of(tables, pkt).farm["gosp"]}, {"dog_nom", "12"}, {"dat", QDate(2024, 3, 12)}});
        open<VetuForm>();
    });
    type("{Ins}12032024{Tab}{Tab}2{Tab}АБ{Tab}15{Tab}Коваль{Tab}01022024{Tab}{Esc}");
    click("Додати Договір");
    // Esc closes the form opened by the command, and Ins then saves the invoice with the contract
    // that was not there when typing began.
    type("{Esc}{Ins}");
    EXPECT_EQ(tables[NAKLV].first()[NAKLV.dogt], "12");

    remember_attorney(tables, form.record);
    // A remembered power of attorney serves its own year: 3 January 2025 gets nothing, while 31
    // December 2024 is filled in.
    Row next = tables[NAKLV].new_row({{"pkt", known::zoria_1}, {"dat", QDate(2025, 1, 3)}});
    fill_attorney(tables, next);
    EXPECT_EQ(next[NAKLV.cherez_k], "");
    fill_attorney(tables, next.set(NAKLV.dat, QDate(2024, 12, 31)));
    EXPECT_EQ(next[NAKLV.cherez_k], "Коваль");
    forget_attorney(tables, next);
    EXPECT_TRUE(tables[DORUCH].empty());
}

TEST_F(VetInvoice, TheSealAndTheOfficersPrintAsTheSettingsAsk) {
    QImage seal(200, 200, QImage::Format_RGB32);
    seal.fill(QColor(150, 170, 255));
    QBuffer file;
    ASSERT_TRUE(seal.save(&file, "PNG"));
    session.settings.printed["pcf_pech_d"] = file.data();
    session.settings.printed["pdb"] = 1;
    session.settings.is_jh = true;
    start_invoice();
    type("{Ins}");

    // Looks for an image object in the saved PDF, since the plain text of a paper cannot show
    // whether the seal was drawn. The file object is destroyed before the folder that holds it.
    const auto has_picture = [&] {
        const QTemporaryDir folder;
        desktop.lay_out(vet_invoice_report(session, form.record, 1)).save_pdf(folder.filePath("paper.pdf"));
        QFile pdf(folder.filePath("paper.pdf"));
        return pdf.open(QIODevice::ReadOnly) && pdf.readAll().contains("/Subtype /Image");
    };
    // Storing the seal is not enough; it is printed once its own setting is on as well.
    EXPECT_FALSE(has_picture());
    session.settings.printed["pppech_d"] = 1;
    EXPECT_TRUE(has_picture());
    type("p");
    EXPECT_FALSE(previewed().contains("Головний бухгалтер"));
}

TEST_F(VetInvoice, Numbering) {
    for (const char* nom : {"1", "2", "4"}) add(NAKLV, {{"nom", nom}, {"dat", QDate(2024, 1, 5)}});
    add(NAKLV, {{"nom", "3"}, {"dat", QDate(2025, 1, 5)}});
    add(NAKLS, {{"snom", "      57"}, {"dat", QDate(2024, 1, 5)}});
    Row invoice = tables[NAKLV].new_row({{"dat", QDate(2024, 2, 1)}});
    // "01" is read as 1, which 2024 already has, so the next number 5 replaces it. " 3" is kept as
    // 3, because the other 3 belongs to 2025.
    for (const auto& [typed, kept] : {std::pair("01", "5"), {" 3", "3"}}) {
        check_vet_number(tables, invoice.set(NAKLV.nom, typed));
        EXPECT_EQ(invoice[NAKLV.nom], kept);
    }

    invoice.set(NAKLV.dat, QDate(2025, 2, 1));
    // The button changes how the number is found. First 4 follows the 3 of 2025, then 5 follows
    // the 4 of 2024, so years no longer matter, and at last no number is proposed.
    EXPECT_EQ(next_vet_number(session, invoice), "4");
    click("Min");
    EXPECT_EQ(next_vet_number(session, invoice), "5");
    click("Min");
    EXPECT_EQ(next_vet_number(session, invoice), "");
    session.settings.pnak = true;
    // With pnak set, the 57 in NAKLS counts too, and a number is given although the button is
    // still at its last state.
    EXPECT_EQ(next_vet_number(session, invoice.set(NAKLV.dat, QDate(2024, 2, 1))), "58");
}

TEST_F(VetInvoice, StockEqualsTheRecountAndTheSheetThroughPurchaseWriteOffAndSale) {
    // Compares three ways to the same quantity: the posted stock, the last row of the sheet for
    // the year, and a full recount. The recount comes last because it rewrites the stock and would
    // hide a wrong posting from the first check.
    const auto expect_gloves = [&](int kol) {
        EXPECT_EQ(stock(gloves), kol);
        EXPECT_EQ(vet_ob(tables, DateRange::year(2024)).rows.back()[VET_OB.kol], kol);
        vet_new(tables);
        EXPECT_EQ(stock(gloves), kol);
    };
    start_invoice();
    type("{Ins}");

    open<VetpForm>();
    type("{Ins}05032024{Tab}7{Tab}4{Tab}1{Tab}50{Tab}1,333{Tab}{Enter}{Esc}");
    control("Пункт").focus();
    type("1{Tab}{Ins}");
    EXPECT_EQ(tables[NAKLPV].first()[NAKLPV.pkt], known::zoria_1);
    // 50 × 1.333 = 66.65, and 20 % VAT makes it 79.98.
    EXPECT_EQ(text_of("Всього, грн"), "79.98");
    expect_gloves(135);
    // The purchase shrinks from 50 to 30, so the stock is 100 - 15 + 30 = 115.
    type("+{Tab}{Tab}{Tab}30{Ins}p");
    EXPECT_THAT(previewed().toStdString(), HasSubstr("30 | 1.333 | 39.99"));
    expect_gloves(115);
    // "07" is the same number as the stored 7, so the box is emptied.
    type("{Ins}{Tab}07{Tab}");
    EXPECT_EQ(text_of("Номер накладної"), "");
    type("{Esc}");

    open<VetuForm>();
    type("{Ins}06032024{Tab}1{Tab}{Enter}1{Tab}5{Tab}{Tab}{Enter}{Esc}{Ins}");
    expect_gloves(110);
    type("+{Tab}{Tab}{Tab}3{Ins}p");
    EXPECT_THAT(previewed().toStdString(), HasSubstr("Рукавиці | 1 | 06/03/2024 | 3"));
    expect_gloves(112);

    // One consent for each of the three deletions below: the write-off, the purchase and the
    // invoice.
    dialogs.answers = {true, true, true};
    type("{Del}");
    expect_gloves(115);
    open<VetpForm>();
    type("{Del}");
    expect_gloves(85);

    open<VetForm>();
    type("+{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Home}{Down}20{Ins}");
    // 20 × 2.505 = 50.10 and 200.00; 2 % of 250.10 = 5.002; 20 % of 255.10 = 51.02.
    EXPECT_EQ(tables[NAKLV].first()[NAKLV.sum], 306.12_d);
    expect_gloves(80);
    type("{Del}");
    expect_gloves(100);
    dialogs.told();
}

TEST_F(VetInvoice, OnlyOnePcHasThePurchasesOpen) {
    // A second session with its own desktop plays the other computer; closing the form here must
    // free the purchases for it.
    OtherPc other(tree, session);
    Desktop theirs(other.session);
    open<VetpForm>();
    EXPECT_THROW(theirs.open<VetpForm>(), Error);
    type("{Esc}");
    EXPECT_NO_THROW(theirs.open<VetpForm>());
}

}  // namespace
}  // namespace kriostor
