/*
 * Takes dispatch orders through typing, pricing, numbering, printing and handing over to the
 * invoices, with the stock checked along the way. The fixture sets the options and opens the form,
 * after which tests type an order with start_order() or save_new_order(). Doses are picked in a
 * window of their own that opens on leaving the bull's number, and nothing leaves the stock until
 * {Ins} saves the order. A handler given to answer() serves one opening of its window; at other
 * times the keys for that window are simply part of the typed text.
 */
#include "directories/forms/organisations_form.h"
#include "directories/forms/pickers.h"
#include "platform/text/dates.h"
#include "stock/forms/dispatch_order_form.h"
#include "stock/forms/dose_chooser.h"
#include "stock_test.h"

namespace kriostor {
namespace {

class DispatchOrder : public StockTest {
protected:
    DispatchOrder() {
        // The options are written before the form opens, so that it starts with them; automatic
        // numbering is on until a test clicks it off.
        update(tables[ORDX].first(),
               {{ORDX.new_nom, true}, {ORDX.double_, false}, {ORDX.cop_smt, true}, {ORDX.vidord, 2}});
        form = &open<OrdForm>();
    }

    /// Types a new order for ten doses of granules, up to its price.
    void start_order(const QString& date = "12032024", const QString& point = "1") {
        // The tabs pass over the number and the kind of the order. Leaving the bull opens the
        // choice of doses, and 10{Tab}{Enter} is typed there, into its first line, granules.
        type("{Ins}" + date + "{Tab}{Tab}{Tab}" + point + "{Tab}4711{Tab}10{Tab}{Enter}");
    }
    void save_new_order(const QString& date = "12032024", const QString& point = "1") {
        start_order(date, point);
        type("{Ins}");
    }

    // Points to the form opened by the constructor. A test that opens another OrdForm has to use
    // what open() returns, as this pointer is not updated.
    OrdForm* form;
};

TEST_F(DispatchOrder, IsTypedPricedSavedAndPrinted) {
    answer<VDoz>([this](VDoz&) {
        type("10");
        picture("v_doz");
        type("{Tab}{Enter}");
    });
    type("{Ins}12032024{Tab}{Tab}{Tab}1{Tab}4711{Tab}");
    EXPECT_EQ(focused(), "Ціна, грн");
    // The doses are chosen but the order is not saved, so the stock has not moved yet.
    EXPECT_EQ(stock(thunder, granules), 100);
    picture("ord_editing");
    type("{Tab}01022024{Ins}");
    picture("ord");

    const Row order = tables[ORD].first();
    EXPECT_EQ(order[ORD.nord], "     1");
    EXPECT_EQ(order[ORD.datv], QDate(2024, 2, 1));
    // Ten doses at 50 make 500, and 20 % VAT brings the sum to 600.
    EXPECT_EQ(order[ORD.razom], 500);
    EXPECT_EQ(order[ORD.pdv], 100);
    EXPECT_EQ(order[ORD.sum], 600);
    EXPECT_EQ(stock(thunder, granules), 90);

    type("з");
    const QString text = previewed();
    // One heading for each of the three copies.
    EXPECT_EQ(text.count("Ордер на відправку сперми № 1 від 12 березня 2024 р."), 3);
    EXPECT_THAT(text.toStdString(), AllOf(HasSubstr("Ніжинський р-н., Чернігівська обл. , Україна"),
                                          HasSubstr("Шістсот гривень 00 копійок"), Not(HasSubstr("Знижка"))));
}

TEST_F(DispatchOrder, AnEditMovesOnlyTheDifferenceAndCancelMovesNothing) {
    save_new_order();
    answer<VDoz>([this](VDoz&) {
        // The order's own ten doses count as available while it is edited: 90 in stock + 10 = 100.
        EXPECT_THAT(grid().texts(0).mid(2), ElementsAre("100", "10"));
        type("{Down}120{Tab}");
        EXPECT_THAT(dialogs.told(), ElementsAre("Кількість доз не може перевищувати - 50!"));
        type("6{Tab}{Enter}");
    });
    type("+{Tab}{Tab}{Tab}{Tab}{Tab}{Ins}");
    // Choosing six straws replaces the earlier choice, so the ten granules go back and 50 - 6 = 44
    // straws remain.
    EXPECT_EQ(stock(thunder, granules), 100);
    EXPECT_EQ(stock(thunder, straws), 44);

    type("+{Tab}{Tab}{Tab}{Tab}{Tab}30{Tab}{Enter}{Esc}");
    EXPECT_EQ(text_of("Дози"), "6");
    EXPECT_EQ(stock(thunder, straws), 44);

    dialogs.answers = {true};
    type("{Del}");
    EXPECT_THAT(dialogs.told(), ElementsAre("Ви хочете витерти цей запис?"));
    EXPECT_EQ(stock(thunder, straws), 50);
    // Deleting an order returns its doses to the stock and also leaves a record of the return in
    // POVERN.
    EXPECT_EQ(tables[POVERN].first()[POVERN.doz], 6);
    EXPECT_TRUE(tables[ORD].empty());
}

TEST_F(DispatchOrder, CancelledPickersLeaveThePreviousPointAndBull) {
    save_new_order();
    answer<Corgp>([this](Corgp&) { click("Закрити форму (ESC)"); });
    // No point has the number 77, so the list of points opens. Closing it without a choice leaves
    // the typed text and the focus where they were, and the saved point comes back after {Esc}.
    type("+{Tab}{Tab}{Tab}77{Tab}");
    EXPECT_EQ(text_of("Пункт"), "77");
    EXPECT_EQ(focused(), "Пункт");
    type("{Esc}+{Tab}{Tab}{Tab}{Tab}");
    EXPECT_EQ(text_of("Пункт"), "1");
    answer<VBull>([this](VBull&) {
        EXPECT_EQ(text_of("Фрагмент клички чи номера бугая"), "999");
        type("{Esc}");
    });
    type("999{Tab}");
    EXPECT_EQ(text_of("Номер бугая"), "999");
    EXPECT_EQ(focused(), "Номер бугая");
    // The number is a known one, but cancelling its choice of doses makes the order fall back to
    // the former bull, so neither stock moves.
    type("5820{Tab}{Esc}{Ins}");
    EXPECT_EQ(tables[ORD].first()[ORD.bull], thunder);
    EXPECT_EQ(stock(thunder, granules), 90);
    EXPECT_EQ(stock(baron, granules), 100);
}

TEST_F(DispatchOrder, TakesABullFromThePickerAndKeepsATypedPriceWhileThePointStands) {
    // 58 is just part of a number, so the list of bulls opens and {Enter} takes the one it offers;
    // the second {Enter} confirms the doses.
    type("{Ins}12032024{Tab}{Tab}{Tab}1{Tab}58{Tab}{Enter}10{Tab}{Enter}");
    EXPECT_EQ(text_of("Сума, грн"), "800.00");
    type("45,5{Tab}");
    click("Пункт");
    type("{Ins}");
    // Going back to an unchanged point must not fetch its price again: 10 at 45.5 make 455, and
    // VAT of 91 brings them to 546.
    EXPECT_EQ(text_of("Разом, грн"), "546.00");
    EXPECT_EQ(stock(baron, granules), 90);
}

TEST_F(DispatchOrder, AnOrderWithoutDosesIsDroppedInSilence) {
    // {Esc} closes the choice of doses with nothing chosen, after which {Ins} ends the entry
    // without a message.
    type("{Ins}12032024{Tab}{Tab}{Tab}1{Tab}4711{Tab}{Esc}{Ins}");
    EXPECT_FALSE(form->editing());
    EXPECT_TRUE(tables[ORD].empty());
}

TEST_F(DispatchOrder, NumbersRunWithinTheYearAndAreNeverGivenTwice) {
    save_new_order();
    save_new_order("02012025");
    EXPECT_EQ(text_of("Номер ордеру"), "1");

    // Number 1 is already used in 2024, so the typed 01 gives way to 2; the order of 2025 has its
    // own count and does not matter here.
    type("{Ins}13032024{Tab}01{Tab}");
    EXPECT_EQ(text_of("Номер ордеру"), "2");
    type("{Tab}1{Tab}4711{Tab}10{Tab}{Enter}");

    OtherPc other(tree, session);
    // The other PC saves a copy of the order still being typed and so takes number 2 first, which
    // forces this one to 3.
    Row theirs = other.tables[ORD].new_row().copy_from(form->record);
    Transaction change(other.tables);
    save_order(change, theirs);
    change.commit();

    type("{Ins}");
    EXPECT_EQ(text_of("Номер ордеру"), "3");
    // Four orders of ten doses have left the stock, one of them saved by the other PC.
    EXPECT_EQ(stock(thunder, granules), 60);
}

TEST_F(DispatchOrder, ThePointDecidesThePriceAndTheCopies) {
    save_new_order();
    EXPECT_EQ(text_of("К-ть екземплярів"), "3");
    type("+{Tab}{Tab}{Tab}4{Ins}");
    // The same ten doses come to 600 at point 1, so a change of point must set the price anew.
    EXPECT_EQ(text_of("Разом, грн"), "540.00");
    type("+{Tab}{Tab}{Tab}3{Ins}");
    EXPECT_EQ(text_of("К-ть екземплярів"), "2");

    click("Дубль");
    type("{Ins}");
    EXPECT_EQ(text_of("Дата"), "12/03/2024");
    EXPECT_EQ(text_of("Пункт"), "3");
}

TEST_F(DispatchOrder, RefusesAnUnknownKindAndAnotherYearInAClosedOne) {
    type("{Ins}12032024{Tab}{Tab}4{Tab}");
    EXPECT_THAT(dialogs.told(), ElementsAre("Значення може бути від 1 до 3-х"));
    EXPECT_EQ(focused(), "Вид ордеру");
    type("{Esc}{Esc}");

    copy_data_to("DATA24");
    // The folder is switched before a second form is opened, so that this form works on the copied
    // year, which accepts dates of 2024.
    tables.set_data_folder("DATA24");
    open<OrdForm>();
    type("{Ins}01012025{Tab}");
    EXPECT_THAT(dialogs.told().value(0).toStdString(), HasSubstr("за умови, що це буде 2024!"));
}

TEST_F(DispatchOrder, AnUnnumberedOrderPrintsAloneAndADiscountChangesTheLayout) {
    click("Авто. номер");
    save_new_order();
    save_new_order("12032024", "3");
    // The discount is written straight into the record with figures that agree: 10 % of 400 is 40,
    // and the remaining 360 with VAT of 72 makes 432.
    update(form->record, {{ORD.znpr_o, 10}, {ORD.znyzh_o, 40}, {ORD.pdv, 72}, {ORD.sum, 432}});
    click("Друк вказаної ліворуч кількості");
    // Neither order has a number, yet they must not be printed together as if they shared one; the
    // farm of the first may not appear.
    ASSERT_EQ(printed.size(), 1);
    EXPECT_THAT(printed[0].plain_text().toStdString(), AllOf(HasSubstr("Знижка 10 % | 40"), Not(HasSubstr("Зоря"))));
}

TEST_F(DispatchOrder, HandsItsPointAndDateToTheInvoices) {
    std::vector<QString> opened;
    desktop.commands.add(cmd::nakls_for, [&](const HandOver& from) { opened.push_back("nakls" + from.pkt); });
    desktop.commands.add(cmd::p_nakl_for, [&](const HandOver& from) { opened.push_back(date_text(from.dat)); });
    // Pressed before there is an order, the key must hand over nothing, which is why just two
    // entries are expected at the end.
    type("n");
    save_new_order();
    type("нТ");
    EXPECT_THAT(opened, ElementsAre("nakls   1", "12/03/2024"));
}

}  // namespace
}  // namespace kriostor
