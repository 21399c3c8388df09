/*
 * Checks the directories of people, positions and prv through their forms: codes for new entries,
 * saving against a lock, refused deletions and the search. Entries are made in a modal form, so
 * its answer() is set before the key that opens it.
 */
#include "trips/personnel.h"

#include "trips_fixture.h"

namespace kriostor {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Personnel = TripsTest;

// The first five digits count days from 31/12/1899, so 30000 gives 19/02/1982. The ninth digit
// gives pol: odd 1, even 2. What cannot be read leaves the birth date as it was, and a number too
// short for a ninth digit gives 0.
TEST_F(Personnel, TheTaxNumberGivesOnlyWhatItHolds) {
    const std::pair<const char*, const char*> cases[] = {
        {"3000012345", "19/02/1982|2"}, {"3000012355", "19/02/1982|1"}, {"30000123", "19/02/1982|0"},
        {"1", "05/05/1970|0"},          {"", "05/05/1970|0"},           {"АВ123456Х", "05/05/1970|2"},
    };
    for (const auto& [number, expected] : cases) {
        Row employee = tables[PEOP].new_row({{"kod_id", number}, {"dr", QDate(1970, 5, 5)}});
        read_tax_number(employee);
        EXPECT_THAT(listed(std::vector{employee}, {"dr", "pol"}), ElementsAre(expected)) << number;
    }
}

TEST_F(Personnel, ACancelledEntryGivesItsCodeBackAndATakenCodeIsSkipped) {
    run(cmd::peop);
    // Opens an entry and abandons it; the next one must be offered code 1 all the same.
    type("0{Esc}");
    answer<Form>([this](Form&) {
        EXPECT_EQ(text_of("Код"), "1");
        type("шевчук  ольга іванівна{Tab}{Tab}01/02/2020{Tab}{Tab}3000012345{Tab}");
        picture("peo");
        click("OK");
    });
    type("{Ins}");
    picture("peop");
    EXPECT_THAT(listed(tables[PEOP].find_all("peop", 1), {"peopname", "pos", "datapr", "dr", "pol"}),
                ElementsAre("Шевчук Ольга Іванівна|3|01/02/2020|19/02/1982|2"));
    EXPECT_EQ(grid().current()[PEOP.peop], 1);

    // Takes code 4, so the new position has to get 5.
    add(POS, {{"pos", 4}, {"posname", "Зоотехнік"}});
    run(cmd::pos);
    type("{Ins}Лаборант{Enter}{Enter}");
    picture("pos");
    EXPECT_EQ(tables[POS].find("pos", 5)[POS.posname], "Лаборант");
}

TEST_F(Personnel, AFailedSaveStaysOpenAndTheMainPcCannotSave) {
    run(cmd::prv);
    OtherPc other(tree, session);
    answer<Form>([&](Form& entry) {
        {
            // Locked by another PC until the inner block ends: the first save fails with the form
            // still open, and OK then saves the same text.
            const Hold lock = other.tables.lock(other.tables[PRV].find("prv", 4));
            type("Аналіз{Enter}{Enter}");
        }
        EXPECT_THAT(dialogs.told().join("").toStdString(), HasSubstr("Неможливо обновити таблицю"));
        EXPECT_FALSE(entry.is_closed());
        click("OK");
    });
    type("+");
    EXPECT_EQ(tables[PRV].find("prv", 4)[PRV.prvname], "Аналіз");

    // From here on saving is barred, so the count stays at 5.
    session.pbase = BaseRole::main;
    type("{Ins}Виставка{Enter}{Enter}");
    EXPECT_EQ(tables[PRV].size(), 5);
}

TEST_F(Personnel, ADriverOfARunAndASecondManagerCannotBeDeleted) {
    add(RCDAT, {{"raice", "   1"}, {"vodiy", 11}});
    add(VIDR, {{"peop1", 14}});
    run(cmd::peop);
    // One answer for each of the three deletions. The driver 11 and the manager 14 are refused
    // even so; only 12 goes.
    dialogs.answers = {true, true, true};
    type("{Del}{Down}{Del}{End}{Del}");
    EXPECT_THAT(listed(tables[PEOP], {"peop"}), ElementsAre("11", "13", "14"));
    EXPECT_EQ(dialogs.told().filter("Неможливо вилучити").size(), 2);
}

// The first Enter stops at 13 and the next goes on to 14; with no match left, the button for
// continuing disappears.
TEST_F(Personnel, TheSearchGoesOnToTheLastMatch) {
    run(cmd::peop);
    type("{Tab}коваль{Enter}");
    EXPECT_EQ(grid().current()[PEOP.peop], 13);
    type("{Enter}");
    EXPECT_EQ(grid().current()[PEOP.peop], 14);
    EXPECT_FALSE(control("Продовжити пошук").is_visible());
}

}  // namespace
}  // namespace kriostor
