#include "platform/text/dates.h"
#include "stock/forms/dispatch_order_form.h"
#include "stock/forms/dose_chooser.h"
#include "support/session/window_test.h"

namespace kriostor {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

const QString thunder = "    1";
const QString storm = "    2";
const QString granules = "   1";
const QString straws = "   3";

class DispatchOrder : public WindowTest {
protected:
    DispatchOrder() {
        add(OBL, {{"obl", "   1"}, {"oblname", "Чернігівська"}, {"country", "   1"}});
        add(RAI, {{"rai", "   1"}, {"rainame", "Ніжинський"}, {"obl", "   1"}});
        add(HOLD, {{"hold", 2}, {"holdname", "Холдинг"}});
        add(GOSP, {{"gosp", "   1"}, {"gospname", "ТОВ \"Зоря\""}, {"rai", "   1"}, {"hold", 1}});
        add(GOSP, {{"gosp", "   2"}, {"gospname", "Мороз В.І."}, {"rai", "   1"}, {"hold", 2}, {"pp", 1}});
        add(PKT, {{"pkt", "   1"}, {"pktname", "Вертіївка"}, {"gosp", "   1"}});
        add(PKT, {{"pkt", "   2"}, {"pktname", "Крути"}, {"gosp", "   2"}});
        add(POR, {{"por", "  90"}, {"porname", "Голштинська"}});
        add(KLAS, {{"klas", "  90"}, {"klasname", "Еліта-рекорд"}});
        add(OCEN, {{"ocen", "  90"}, {"ocenname", "Поліпшувач"}});
        for (const auto& [code, nom, name] : {std::tuple(thunder, "4711", "Грім"), {storm, "5000", "Буран"}}) {
            add(BULL,
                {{"bull", code}, {"nom", nom}, {"klich", name}, {"por", "  90"}, {"klas", "  90"}, {"ocen", "  90"}});
            add(CENA_BULL, {{"bull", code}, {"hold", 1}, {"dat", QDate(2024, 1, 1)}, {"cena", 45.50_d}});
            add(BANK, {{"bull", code}, {"fas", granules}, {"ostdoz", 100}, {"doz", 100}});
        }
        add(CENA_BULL, {{"bull", thunder}, {"hold", 2}, {"dat", QDate(2024, 1, 1)}, {"cena", 40}});
        add(BANK, {{"bull", thunder}, {"fas", straws}, {"ostdoz", 50}, {"doz", 50}});
        update(tables[ORDX].first(),
               {{ORDX.new_nom, true}, {ORDX.double_, false}, {ORDX.cop_smt, true}, {ORDX.vidord, 2}});
        desktop.commands.add(cmd::pick_point, [](const QString&) { return std::nullopt; });
        desktop.commands.add(cmd::pick_bull, [](const QString&) { return std::nullopt; });
        form = &open<OrdForm>();
    }

    int stock(const QString& bull, const QString& fas) {
        return tables[BANK].find({{BANK.bull, bull}, {BANK.fas, fas}})[BANK.doz];
    }
    /// Types a new order for ten doses of granules, up to its price.
    void start_order(const QString& date = "12032024", const QString& point = "1") {
        type("{Ins}" + date + "{Tab}{Tab}{Tab}" + point + "{Tab}4711{Tab}10{Tab}{Enter}");
    }
    void save_new_order(const QString& date = "12032024", const QString& point = "1") {
        start_order(date, point);
        type("{Ins}");
    }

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
    EXPECT_EQ(stock(thunder, granules), 100);
    picture("ord_editing");
    type("{Tab}01022024{Ins}");
    picture("ord");

    const Row order = tables[ORD].first();
    EXPECT_EQ(order[ORD.nord], "     1");
    EXPECT_EQ(order[ORD.datv], QDate(2024, 2, 1));
    EXPECT_EQ(order[ORD.razom], 455);
    EXPECT_EQ(order[ORD.pdv], 91);
    EXPECT_EQ(order[ORD.sum], 546);
    EXPECT_EQ(stock(thunder, granules), 90);

    type("з");
    const QString text = previewed();
    EXPECT_EQ(text.count("Ордер на відправку сперми № 1 від 12 березня 2024 р."), 3);
    EXPECT_THAT(text.toStdString(),
                AllOf(HasSubstr("Ніжинський р-н., Чернігівська обл. , Україна"),
                      HasSubstr("П’ятсот сорок шість гривень 00 копійок"), Not(HasSubstr("Знижка"))));
}

TEST_F(DispatchOrder, AnEditMovesOnlyTheDifferenceAndCancelMovesNothing) {
    save_new_order();
    answer<VDoz>([this](VDoz&) {
        EXPECT_THAT(grid().texts(0).mid(2), ElementsAre("100", "10"));
        type("{Down}120{Tab}");
        EXPECT_THAT(dialogs.told(), ElementsAre("Кількість доз не може перевищувати - 50!"));
        type("6{Tab}{Enter}");
    });
    type("+{Tab}{Tab}{Tab}{Tab}{Tab}{Ins}");
    EXPECT_EQ(stock(thunder, granules), 100);
    EXPECT_EQ(stock(thunder, straws), 44);

    type("+{Tab}{Tab}{Tab}{Tab}{Tab}30{Tab}{Enter}{Esc}");
    EXPECT_EQ(text_of("Дози"), "6");
    EXPECT_EQ(stock(thunder, straws), 44);

    dialogs.answers = {true};
    type("{Del}");
    EXPECT_THAT(dialogs.told(), ElementsAre("Ви хочете витерти цей запис?"));
    EXPECT_EQ(stock(thunder, straws), 50);
    EXPECT_EQ(tables[POVERN].first()[POVERN.doz], 6);
    EXPECT_TRUE(tables[ORD].empty());
}

TEST_F(DispatchOrder, CancelledPickersLeaveThePreviousPointAndBull) {
    save_new_order();
    type("+{Tab}{Tab}{Tab}77{Tab}");
    EXPECT_EQ(text_of("Пункт"), "1");
    type("999{Tab}");
    EXPECT_EQ(text_of("Номер бугая"), "4711");
    click("Номер бугая");
    type("5000{Tab}{Esc}{Ins}");
    EXPECT_EQ(tables[ORD].first()[ORD.bull], thunder);
    EXPECT_EQ(stock(thunder, granules), 90);
    EXPECT_EQ(stock(storm, granules), 100);
}

TEST_F(DispatchOrder, AnOrderWithoutDosesIsDroppedInSilence) {
    type("{Ins}12032024{Tab}{Tab}{Tab}1{Tab}4711{Tab}{Esc}{Ins}");
    EXPECT_FALSE(form->editing());
    EXPECT_TRUE(tables[ORD].empty());
}

TEST_F(DispatchOrder, NumbersRunWithinTheYearAndAreNeverGivenTwice) {
    save_new_order();
    save_new_order("02012025");
    EXPECT_EQ(text_of("Номер ордеру"), "1");

    type("{Ins}13032024{Tab}01{Tab}");
    EXPECT_EQ(text_of("Номер ордеру"), "2");
    type("{Tab}1{Tab}4711{Tab}10{Tab}{Enter}");

    OtherPc other(tree, session);
    Row theirs = other.tables[ORD].new_row().copy_from(form->record);
    Transaction change(other.tables);
    save_order(change, theirs);
    change.commit();

    type("{Ins}");
    EXPECT_EQ(text_of("Номер ордеру"), "3");
    EXPECT_EQ(stock(thunder, granules), 60);
}

TEST_F(DispatchOrder, ThePointDecidesThePriceAndTheCopies) {
    save_new_order();
    EXPECT_EQ(text_of("К-ть екземплярів"), "3");
    type("+{Tab}{Tab}{Tab}2{Ins}");
    EXPECT_EQ(text_of("Разом, грн"), "480.00");
    EXPECT_EQ(text_of("К-ть екземплярів"), "2");

    click("Дубль");
    type("{Ins}");
    EXPECT_EQ(text_of("Дата"), "12/03/2024");
    EXPECT_EQ(text_of("Пункт"), "2");
}

TEST_F(DispatchOrder, RefusesAnUnknownKindAndAnotherYearInAClosedOne) {
    type("{Ins}12032024{Tab}{Tab}4{Tab}");
    EXPECT_THAT(dialogs.told(), ElementsAre("Значення може бути від 1 до 3-х"));
    EXPECT_EQ(focused(), "Вид ордеру");
    type("{Esc}{Esc}");

    copy_data_to("DATA24");
    tables.set_data_folder("DATA24");
    open<OrdForm>();
    type("{Ins}01012025{Tab}");
    EXPECT_THAT(dialogs.told().value(0).toStdString(), HasSubstr("за умови, що це буде 2024!"));
}

TEST_F(DispatchOrder, AnUnnumberedOrderPrintsAloneAndADiscountChangesTheLayout) {
    click("Авто. номер");
    save_new_order();
    save_new_order("12032024", "2");
    update(form->record, {{ORD.znpr_o, 10}, {ORD.znyzh_o, 40}, {ORD.pdv, 72}, {ORD.sum, 432}});
    click("Друк вказаної ліворуч кількості");
    ASSERT_EQ(printed.size(), 1);
    EXPECT_THAT(printed[0].plain_text().toStdString(), AllOf(HasSubstr("Знижка 10 % | 40"), Not(HasSubstr("Зоря"))));
}

TEST_F(DispatchOrder, HandsItsPointAndDateToTheInvoices) {
    std::vector<QString> opened;
    desktop.commands.add(cmd::nakls_for, [&](const HandOver& from) { opened.push_back("nakls" + from.pkt); });
    desktop.commands.add(cmd::p_nakl_for, [&](const HandOver& from) { opened.push_back(date_text(from.dat)); });
    type("n");
    save_new_order();
    type("нТ");
    EXPECT_THAT(opened, ElementsAre("nakls   1", "12/03/2024"));
}

}  // namespace
}  // namespace kriostor
