/*
 * Exercises the goods directory, the chooser of goods and the stock list, with the links between
 * them. A good made in the directory has to reach the chooser, and the good left selected there
 * becomes the current one in the stock list. Goods named by documents or still in stock must
 * survive deletion. The tests type into the forms and then read the tables or the grid.
 */
#include "directories/forms/pickers.h"
#include "vet/forms/goods_card.h"
#include "vet/forms/goods_dialogs.h"
#include "vet/forms/stock_list_form.h"
#include "vet_fixture.h"

namespace kriostor {
namespace {

using testing::ElementsAre;

using VetGoods = VetTest;

TEST_F(VetGoods, ANewGoodGetsDefaultsAndACodeThatIsStillFreeAtTheSave) {
    open<MatForm>();
    type("{Ins}{Tab}");
    // Leaving the empty name box stores nothing, so the five goods of the directories remain.
    EXPECT_EQ(tables[MAT].size(), 5);

    type("{Ins}Гель{Tab}");
    grid().focus();
    type("{Ins}01032024{Tab}12,5{Tab}{Tab}{Enter}");
    // Another good takes code 4 while the form is open. The code must be chosen at the save,
    // giving 5, and the price typed before it has to follow to the same code.
    add(MAT, {{"mat", "   4"}, {"matname", "Чужий"}});
    click("Назва веттовару");
    type("{Ins}");
    const Row gel = entry_of(tables, MAT, "   5");
    EXPECT_EQ(gel[MAT.sht], "штук");
    EXPECT_EQ(gel[MAT.kod], 99);
    // The price on the card comes from the dated price row typed in the grid.
    EXPECT_EQ(gel[MAT.cen], 12.5_d);
    EXPECT_EQ(tables[CENA_VET].last()[CENA_VET.mat], "   5");
}

TEST_F(VetGoods, AGoodGoesWithItsPricesButNotWhileLinesNameIt) {
    // A single write-off line naming the good is enough to block its deletion; once it is removed,
    // the good goes with its prices.
    const Row line = add(NAKLUD, {{"mat", nitrogen}, {"kol", 1}});
    open<MatForm>(nitrogen);
    type("{Del}");
    EXPECT_THAT(dialogs.told(), ElementsAre("Веттовар \"Азот рідкий\" є в документах, тому вилучити його неможливо."));

    tables.remove(line);
    dialogs.answers = {true};
    type("{Del}");
    dialogs.told();
    EXPECT_FALSE(entry_of(tables, MAT, nitrogen));
    EXPECT_FALSE(tables[CENA_VET].find(CENA_VET.mat, nitrogen));
}

TEST_F(VetGoods, ACancelledCommodityPickerLeavesTheCodeAsItWas) {
    update(entry_of(tables, MAT, gloves), {{MAT.num, "9617001900"}});
    open<MatForm>(gloves);
    type("+");
    // The picker is closed with Esc, and saving the card afterwards must not blank the code.
    answer<VZed>("{Esc}");
    click("...");
    type("{Ins}");
    EXPECT_EQ(entry_of(tables, MAT, gloves)[MAT.num], "9617001900");
}

TEST_F(VetGoods, TheChooserComesBackFromTheDirectoryOnTheGoodMadeThere) {
    answer<VMat>([&](VMat&) {
        // The quote and the bracket are searched as ordinary text and match no name.
        type("'){Tab}");
        EXPECT_EQ(grid().row_count(), 0);
        // Registered inside the outer answer, because the directory opens from within the chooser.
        answer<MatForm>("{Ins}Гель{Ins}{Esc}");
        click("Довідник");
        picture("v_mat");
        type("{Enter}");
    });
    EXPECT_EQ(VMat(desktop).ask()[MAT.matname], "Гель");
}

TEST_F(VetGoods, TheStockListSavesOpeningsAndDeletesOnlyIdleGoods) {
    add(NAKLD, {{"mat", nitrogen}, {"kol", 4}});
    // Ампули can go, but Рукавиці are refused.
    open<OstmatForm>();
    // Азот, Ампули, Піпетки, Рукавиці, Чохли.
    type("+30{Down}{Del}{Down}{Down}{Del}");
    picture("ostmat_editing");
    update(tables[MAT].last(), {{MAT.kol, 1}});
    type("{Ins}");
    EXPECT_THAT(dialogs.told(),
                ElementsAre("Остатки веттоварів на складі перерозрахованi.", "Неможливо вилучти записи:\nРукавиці"));
    // The new opening of 30 less the 4 already sold.
    EXPECT_EQ(stock(nitrogen), 26);
    EXPECT_EQ(grid().row_count(), 4);
}

TEST_F(VetGoods, TheStockListSearchesFiltersAndOpensTheDirectory) {
    open<OstmatForm>();
    type("{Tab}22");
    EXPECT_EQ(grid().current()[MAT.matname], "Чохли");
    type("{Backspace}{Backspace}ки");
    click("Вкл. фільтр");
    picture("ostmat_filtered");
    // The text is matched anywhere in the name: "ки" is in "Азот рідкий" and in "Піпетки".
    // Emptying the search brings all five back.
    EXPECT_EQ(grid().row_count(), 2);
    type("{Backspace}{Backspace}");
    EXPECT_EQ(grid().row_count(), 5);

    type("{Ins}{Home}{Esc}");
    // The list moves to the good on which the directory was left, here its first.
    EXPECT_EQ(grid().current()[MAT.mat], gloves);
}

}  // namespace
}  // namespace kriostor
