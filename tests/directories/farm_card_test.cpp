/*
 * Opens the farm card on a new or a stored farm, works it by keys and clicks, and reads the tables
 * back to see what saving wrote. The work is done in a callback that runs while the card is open,
 * so checks placed inside it see the form and checks after it see the stored rows. A second PC on
 * the same data takes codes or holds locks to bring about conflicts at saving.
 */
#include "directories/forms/farm_card.h"

#include "directories/forms/organisations_form.h"
#include "directories_test.h"
#include "foundation/lookup.h"

namespace kriostor {
namespace {

using namespace known;

class FarmCard : public Directories {
protected:
    // The callback has to be queued before ask(), which returns only once the card is closed.
    Row card(const Row& farm, const std::function<void()>& act) {
        answer<GospForm>([act](GospForm&) { act(); });
        return GospForm(desktop, farm).ask();
    }
    Row stored_farm() { return entry_of(tables, GOSP, zoria); }
};

// The day is mended first, then the month, then the year. 31.11.2009 becomes 30.11.2009, and a
// date of zeros stays as it is. With 2024 passed in, the year 2009 is kept while 2010 turns into
// 1970.
TEST_F(FarmCard, BirthdayIsMended) {
    const std::array<int, 6> cases[] = {{30, 2, 49, 28, 2, 2049},
                                        {29, 2, 50, 29, 2, 1950},
                                        {31, 11, 2009, 30, 11, 2009},
                                        {32, 13, 2010, 1, 1, 1970},
                                        {0, 0, 0, 0, 0, 0}};
    for (const auto& [dd, mm, yyyy, day, month, year] : cases) {
        Row farm = tables[GOSP].new_row({{GOSP.dd, dd}, {GOSP.mm, mm}, {GOSP.yyyy, yyyy}});
        mend_birth_day(farm);
        mend_birth_month(farm);
        mend_birth_year(farm, 2024);
        EXPECT_EQ(std::tuple(farm[GOSP.dd], farm[GOSP.mm], farm[GOSP.yyyy]), std::tuple(day, month, year));
    }
}

TEST_F(FarmCard, NewFarmGetsItsCodeAtSavingAndItsHerdWithIt) {
    const Row farm = card(new_farm(tables, nizhyn), [this] {
        type("Нива{Tab}іваненко  іван{Tab}");
        // The new farm has no herd yet, so this click brings the message checked below and assigns
        // nothing.
        click("Закріпити бугая");
        click("Додати поголів'я");
        type("А{Tab}10{Tab}4{Tab}");
        tab_to("Закріпити бугая");
        type("{Enter}{Enter}{Enter}7{Tab}2.5{Tab}{Tab}{Space}{Down}{Enter}{Tab}");
        picture("gosp_herd");
        // The rival takes code 1 while the card is still open, so the code must be chosen at
        // saving: the farm gets 2, and its herd and assignment must carry the same code.
        OtherPc other(tree, session);
        Row rival = other.tables[GOSP].new_row({{GOSP.gosp, "   1"}});
        other.tables.save(rival);
        type("{Ctrl+Return}");
    });
    EXPECT_THAT(dialogs.told(), ElementsAre("На все наявне поголів'я вже закріплені бугаї!"));
    EXPECT_EQ(farm[GOSP.gosp], "   2");
    EXPECT_EQ(farm[GOSP.kerivn], "Іваненко Іван");
    const Row herd = tables[COWS].find(COWS.gosp, "   2");
    // Of 4 heifers 7 are assigned, which leaves 4 - 7 = -3; the 10 cows have no bull, so 10
    // remain.
    EXPECT_EQ(std::tuple(herd[COWS.por], herd[COWS.heifer_z], herd[COWS.cow_r], herd[COWS.heifer_r]),
              std::tuple(angus, 7, 10, -3));
    const Row assigned = tables[ZAKR].find(ZAKR.gosp, "   2");
    // 7 heifers at 2.5 doses need 17.5, stored as 18.
    EXPECT_EQ(std::tuple(assigned[ZAKR.bull], assigned[ZAKR.doz], assigned[ZAKR.year]), std::tuple(baron, 18, 2024));
    EXPECT_THAT(texts_of(tables[GEDIT], GEDIT.newname), ElementsAre("Нива"));
}

TEST_F(FarmCard, CoverageFollowsADeletedAssignmentAndHiddenYearsStay) {
    for (const int year : {2023, 2024}) {
        add(COWS, {{COWS.gosp, zoria}, {COWS.por, holstein}, {COWS.year, year}, {COWS.cow, 10}, {COWS.cow_z, 10}});
        add(ZAKR, {{ZAKR.gosp, zoria}, {ZAKR.por, holstein}, {ZAKR.year, year}, {ZAKR.ch, 1}, {ZAKR.doz0, 10}});
    }
    card(stored_farm(), [this] {
        picture("gosp");
        click("Показувати лише вказаний лівіше  рік");
        EXPECT_EQ(grid(1).row_count(), 1);
        grid(1).focus();
        type("{Del}");
        click("Записати");
    });
    EXPECT_THAT(texts_of(tables[ZAKR], ZAKR.year), ElementsAre("2023"));
    // The shown year lost its assignment, so 10 - 0 = 10 cows are uncovered; the hidden 2023 stays
    // at 10 - 10 = 0.
    EXPECT_THAT(texts_of(tables[COWS], COWS.cow_r), ElementsAre("0", "10"));
    EXPECT_TRUE(tables[GEDIT].empty());
}

TEST_F(FarmCard, FailedSaveIsReportedAndLosesNothing) {
    OtherPc other(tree, session);
    card(stored_farm(), [&] {
        type("Світанок{Tab}");
        click("Додати поголів'я");
        {
            // The lock lasts until the end of this block, so the second saving below no longer
            // meets it.
            const Hold held = other.tables.lock(entry_of(other.tables, GOSP, zoria));
            click("Записати");
        }
        EXPECT_THAT(dialogs.told(), ElementsAre("Неможливо обновити таблицю: Запис використовується іншим"));
        click("Записати");
    });
    EXPECT_EQ(stored_farm()[GOSP.gospname], "Світанок");
    // A single herd row and a single log entry show that the failed attempt left nothing for the
    // second one to double.
    EXPECT_EQ(tables[COWS].size(), 1);
    EXPECT_THAT(texts_of(tables[GEDIT], GEDIT.oldname), ElementsAre("ТОВ \"Зоря\""));
}

TEST_F(FarmCard, HeadFarmIsChosenThroughItsPoint) {
    card(stored_farm(), [this] {
        answer<Corgp>("{Enter}{Enter}{Enter}{Enter}");
        click("...");
        // The box shows the code of the chosen point, 4, while the saved row gets the code of the
        // farm that owns it.
        EXPECT_EQ(text_of("Вкажіть основне підприємство:").trimmed(), "4");
        click("Записати");
    });
    EXPECT_EQ(stored_farm()[GOSP.gosp1], kolos);
}

TEST_F(FarmCard, WithoutTheAccountingRightOnlyTheManagerAndTheHerdAreOpen) {
    session.user.is_buh = false;
    card(stored_farm(), [this] {
        for (const char* name : {"Повна назва госп-ва", "ЄДРПОУ", "Цінова політика", "Приватний сектор"}) {
            EXPECT_FALSE(control(name).is_enabled()) << name;
        }
        EXPECT_TRUE(control("П.І.Б керівника").is_enabled());
        EXPECT_TRUE(grid().widget()->isVisible());
        type("{Esc}");
    });
}

}  // namespace
}  // namespace kriostor
