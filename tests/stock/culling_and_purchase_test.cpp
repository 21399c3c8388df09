/*
 * Follows culling acts and purchases of semen from the typed entry to the stock, the numbering and
 * the printed lists, and ends by opening the stock windows while another PC uses their tables.
 * Records that only serve as history are booked with document(); the rest are typed into the form
 * as an operator would. Culling takes doses out of the stock and a purchase brings them in, so an
 * edit or a deletion has to take back the earlier movement first. Both bulls start with 100 doses
 * of granules.
 */
#include "platform/report/pages.h"
#include "stock/forms/culling_form.h"
#include "stock/forms/purchase_form.h"
#include "stock_test.h"

namespace kriostor {
namespace {

using Culling = StockTest;
using Purchase = StockTest;

TEST_F(Culling, TakesTheChosenDosesOfItsOwnBull) {
    // An act of the previous year with number 27 shows that numbering starts again with the year:
    // the one typed for 2024 gets 1.
    document(BRAK, QDate(2023, 12, 1), 0, {{BRAK.anom, "  27"}});
    open<BrakForm>();
    // Leaving the bull's number opens the choice of doses, so 5{Tab}{Enter} is typed into that
    // window and {Ins} saves the act.
    type("{Ins}12032024{Tab}{Tab}4711{Tab}5{Tab}{Enter}{Ins}");
    EXPECT_EQ(tables[BRAK].last()[BRAK.anom], "   1");
    EXPECT_EQ(tables[BRAK].last()[BRAK.vibrz], "   1");
    EXPECT_EQ(stock(thunder, granules), 95);

    type("+{Tab}{Tab}{Tab}3{Tab}{Enter}{Esc}");
    // Another bull is typed but its choice of doses is cancelled, so the act keeps its former bull
    // along with the doses already taken from him.
    type("+{Tab}{Tab}5820{Tab}{Esc}{Ins}");
    EXPECT_EQ(text_of("Кличка"), "Грім");
    EXPECT_EQ(stock(thunder, granules), 95);

    // With the stock record gone, the deletion has to create it again for the five doses it
    // returns, which gives 5 and not 100.
    tables.remove(tables[BANK].first());
    delete_shown();
    EXPECT_EQ(stock(thunder, granules), 5);
}

TEST_F(Culling, OnlyADrawnNumberGivesWayToAnotherPcs) {
    open<BrakForm>();
    type("{Ins}12032024{Tab}{Tab}4711{Tab}5{Tab}{Enter}");
    // The other act takes number 1 after the form has drawn it but before the form saves, so
    // saving must draw again.
    document(BRAK, march(12), 1, {{BRAK.anom, "   1"}});
    type("{Ins}");
    EXPECT_EQ(tables[BRAK].last()[BRAK.anom], "   2");
    // This time the 2 is typed by hand, and it is kept although the previous act already bears it.
    type("{Ins}{Tab}2{Tab}4711{Tab}5{Tab}{Enter}{Ins}");
    EXPECT_EQ(tables[BRAK].last()[BRAK.anom], "   2");
}

TEST_F(Culling, TheActCoversAMonthOrAPeriodAndNamesEachReasonOnce) {
    document(BRAK, march(1), 5, {{BRAK.vibrz, "   1"}});
    document(BRAK, march(31), 6, {{BRAK.vibrz, "   1"}});
    document(BRAK, march(2), 7, {{BRAK.vibrz, "   1"}, {BRAK.fas, straws}});
    update(tables[BRAKX].first(), {{BRAKX.s1, 3}});
    session.settings.psname = "ДКВП";
    open<BrakForm>();
    // An act for a month is dated the first day of the next one, so the form opens on February,
    // where nothing was culled. Choosing March moves the date to 1 April, while an act for a
    // period bears the period's last day.
    EXPECT_EQ(text_of("Дата Акту"), "01/03/2024");
    click("Друк вказаної ліворуч кількості");
    EXPECT_THAT(dialogs.told(), ElementsAre("За даний період вибракування не проводилось!"));

    click("Міс");
    type("3{Tab}");
    EXPECT_EQ(text_of("Дата Акту"), "01/04/2024");
    click("Період");
    EXPECT_EQ(text_of("Дата Акту"), "31/03/2024");
    click("утилізація");
    picture("brak");
    click("Друк вказаної ліворуч кількості");
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0].pages().copies, 3);
    // The three cullings share one reason, which is written out once and then replaced by the
    // ditto mark. Their total, 5 + 6 + 7 = 18, includes the first and the last day of March.
    EXPECT_EQ(printed[0].plain_text().count("-//-"), 1);
    EXPECT_THAT(printed[0].plain_text().toStdString(),
                AllOf(HasSubstr("Акт вибракування та утилізації сперми"), HasSubstr("Всього | 18")));

    click("Попередній перегляд акту вибракування");
    EXPECT_THAT(preview_text(), HasSubstr("перевірила комісія"));
}

TEST_F(Purchase, IsPricedAndMovesItsDosesBetweenPackagings) {
    open<PostForm>();
    type("{Ins}12032024{Tab}{Tab}4{Tab}5820{Tab}{Tab}100{Tab}{Tab}");
    // The form offers 80 a dose, which makes 8000.00 for 100 doses, until another price is typed.
    EXPECT_EQ(text_of("Сума, грн"), "8000.00");
    type("25,5{Ins}");
    picture("post");
    const Row purchase = tables[POST].first();
    EXPECT_EQ(purchase[POST.anom], "   1");
    // 100 doses at 25.5 cost 2550; 20 % VAT adds 510, which gives 3060.
    EXPECT_EQ(purchase[POST.pdv], 510);
    EXPECT_EQ(purchase[POST.sum], 3060);
    EXPECT_EQ(stock(baron, granules), 200);

    type("+");
    click("Дози");
    // Changing doses and packaging together must take the old 100 out of granules and put the new
    // 80 into straws, not just move the difference.
    type("{Ctrl+A}80{Tab}" + tables[FAS].find(FAS.fas, straws)[FAS.fasname] + "{Ins}");
    EXPECT_EQ(stock(baron, granules), 100);
    EXPECT_EQ(stock(baron, straws), 80);
    delete_shown();
    EXPECT_EQ(stock(baron, straws), 0);
}

TEST_F(Purchase, ListsFollowTheChosenPeriodWhicheverButtonPrints) {
    document(POST, QDate(2024, 1, 5), 30);
    document(POST, march(5), 40);
    open<PostForm>();
    click("Міс");
    // January is picked so that its 30 doses can be told from the 40 of March.
    type("1{Tab}");
    click("Попередній перегляд");
    EXPECT_THAT(preview_text(), AllOf(HasSubstr("за січень 2024"), HasSubstr("Всього | 30")));

    click("За весь рік");
    picture("post_year");
    click("Друк з вибором параметрів");
    type("{Tab}{Right}");
    click("Друк вказаної ліворуч кількості");
    ASSERT_EQ(printed.size(), 2);
    // The first job is summed by months. {Tab}{Right} switches the grouping, so the second is
    // summed by bulls and joins both purchases: 30 + 40 = 70.
    EXPECT_THAT(printed[0].plain_text().toStdString(), HasSubstr("Разом за березень | 40"));
    EXPECT_THAT(printed[1].plain_text().toStdString(), HasSubstr("Разом по бугаю | 70"));
}

TEST_F(Purchase, TheListByFarmsSumsPurchasesOfOneDay) {
    document(POST, march(5), 10, {{"pkt", zoria_1}, {"cen", 20}, {"razom", 200}, {"pdv", 40}, {"sum", 240}});
    document(POST, march(5), 30, {{"pkt", zoria_2}, {"cen", 40}, {"razom", 1200}, {"pdv", 240}, {"sum", 1440}});
    document(POST, march(5), 99, {{"pkt", kolos_1}});
    keys_ahead("{Enter}{Enter}{Enter}");
    preview_post_gsp(desktop, {Level::farm, zoria});
    // Two points of one farm share a line whose price is weighted by doses: (200 + 1200) / 40 =
    // 35, where a plain mean of 20 and 40 would give 30. The third purchase belongs to another
    // farm and must stay out.
    EXPECT_THAT(preview_text(), AllOf(HasSubstr("| 40 | 35.000 | 1"), Not(HasSubstr("Колос"))));
}

TEST_F(Purchase, AnOlderTableHasItsVatSplitOff) {
    document(POST, march(5), 10, {{"cen", 12}, {"sum", 120}});
    document(POST, march(5), 0, {{"cen", 12}});
    drop_columns(POST, {POST.nw, POST.razom, POST.pdv});
    open<PostForm>();
    const Row first = tables[POST].first();
    EXPECT_TRUE(first[POST.nw]);
    // The old sum of 120 includes VAT at 20 %: 20 is split off and the remaining 100 over 10 doses
    // gives a price of 10. The record without doses has nothing to divide by and keeps its 12.
    EXPECT_EQ(first[POST.pdv], 20);
    EXPECT_EQ(first[POST.cen], 10);
    EXPECT_EQ(tables[POST].last()[POST.cen], 12);
}

TEST_F(StockTest, WindowsOpenOnTwoPcsAtOnce) {
    OtherPc other(tree, session);
    // The holds are gathered in a vector that outlives the loop, so the other PC still has the
    // tables in use when the windows open.
    std::vector<Hold> theirs;
    for (const TableRef& table : std::vector<TableRef>{SPER, SPERX, BRAK, BRAKX, POST, POSTX})
        theirs.push_back(other.tables.use(table));
    for (const char* name : {"sper", "brak", "post"}) EXPECT_NO_THROW(desktop.commands.run(Command<>{name}));
}

}  // namespace
}  // namespace kriostor
