/*
 * Drives the trip editor by keys and checks what it stores: the period shown, the points of a
 * trip, its runs with their drivers, and the adding and deleting of trips. Tests seed the tables,
 * open the editor, type into whichever box or list has the focus, and then read the tables or the
 * boxes. Focus is shared between the steps, so each typed string depends on where the one before
 * it ended. Nested forms are answered by handlers registered before the key that opens them.
 */
#include <QTableView>

#include "trips/nitrogen_trips.h"
#include "trips_fixture.h"

namespace kriostor {
namespace {

using testing::ElementsAre;

class TripEditor : public TripsTest {
protected:
    /// Takes the offered bar of that number, from 1, of the focused list's menu.
    static QString menu(int bar) { return "{Shift+F10}" + QString("{Down}").repeated(bar) + "{Enter}"; }
};

TEST_F(TripEditor, ThePeriodFollowsItsBoxes) {
    // The plan moves to the next half-year a month early: 31 May still belongs to the half ending
    // on 30 June, while 1 June already gives the one from 1 July.
    EXPECT_EQ(planned_half_year({2024, 5, 31}).last_day(), QDate(2024, 6, 30));
    EXPECT_EQ(planned_half_year({2024, 6, 1}).from, QDate(2024, 7, 1));

    add_run(tables, "   1", {2024, 9, 2}, {});
    run(cmd::rc);
    // The run of 2 September lies outside the period the editor opens with, which ends on 30 June.
    EXPECT_EQ(grid(1).row_count(), 0);
    // The arrow moves the first day alone; leaving the box then starts a half-year from it.
    type("{Tab}{Tab}{Tab}{Up}");
    EXPECT_EQ(text_of("Період з") + text_of("по"), "02/01/202430/06/2024");
    type("{Tab}");
    EXPECT_EQ(text_of("Період з") + text_of("по"), "02/01/202401/07/2024");
    type("{Shift+Tab}31/08/2024{Tab}");
    // Six months after 31 August would be 31 February, which is cut to 28 February 2025; the
    // period ends a day earlier, on the 27th. The September run now falls inside it.
    EXPECT_EQ(text_of("по"), "27/02/2025");
    EXPECT_EQ(grid(1).row_count(), 1);
    // The focus is in the last day here. A last day before the first one pulls the first day back
    // to it, so the period becomes a single day.
    type("01/05/2024{Tab}");
    EXPECT_EQ(text_of("Період з"), "01/05/2024");
    click("Всі рейси");
    EXPECT_EQ(grid(1).row_count(), 1);
}

TEST_F(TripEditor, APointServesOneTrip) {
    add_point(tables, "   2", known::zoria_1);
    run(cmd::rc);
    picked = known::zoria_1;
    // The first request to move the point is declined, so it stays on trip 2; the second is
    // accepted. A third insertion finds it already on this trip and is refused without a question.
    dialogs.answers = {false, true};
    type("{Tab}{Tab}{Ins}");
    EXPECT_THAT(listed(tables[RC], {"raice"}), ElementsAre("2"));
    type("{Ins}{Ins}");
    const QString question = "Дане господарсто вже включене в рейс №2 \"Рейс №  2\".\n\nПеревести його в даний рейс?";
    EXPECT_THAT(dialogs.told(), ElementsAre(question, question, "Господарство вже включене в даний рейс!"));
    EXPECT_THAT(listed(tables[RC], {"raice"}), ElementsAre("1"));

    answer<Form>([this](Form&) {
        type("2{Enter}");
        picture("v_raice");
        // One Down after the 2 is typed moves on from the first match, so the point ends on trip
        // 12.
        type("{Down}{Enter}");
    });
    type(menu(2));
    EXPECT_THAT(listed(tables[RC], {"raice"}), ElementsAre("12"));
}

TEST_F(TripEditor, RunCommandsActOnTheSelectedRowOfTwoOnOneDay) {
    add_run(tables, "   1", {2024, 3, 5}, {});
    add_run(tables, "   1", {2024, 3, 5}, {2024, 3, 6});
    run(cmd::rc);
    // "uyfn" is "гнат" typed with the Latin layout on, and it still finds Гнатюк, driver 12. The
    // other run of that day must keep no driver, so rows cannot be told apart by date.
    type("{Tab}{Down}*uyfn{Enter}{Enter}");
    EXPECT_THAT(listed(tables[RCDAT], {"vodiy"}), ElementsAre("0", "12"));

    // A driver set on the trip passes to its run without one and leaves the 12 alone. The minus
    // then clears the driver of the trip but not of its runs.
    type("{Shift+Tab}*{Enter}{Enter}-");
    EXPECT_THAT(listed(tables[RCDAT], {"vodiy"}), ElementsAre("11", "12"));
    EXPECT_EQ(tables[RAICE].first()[RAICE.vodiy], 0);

    type("{Tab}" + menu(2));
    EXPECT_THAT(listed(tables[RCDAT], {"vodiy"}), ElementsAre("11"));
}

TEST_F(TripEditor, ADriverSearchThatFindsNobodyShowsABlankRowThatChoosesNoDriver) {
    add_run(tables, "   1", {2024, 3, 5}, {});
    run(cmd::rc);
    answer<Form>([this](Form& picker) {
        type("Ящур{Tab}");
        const QAbstractItemModel* shown = picker.findChild<QTableView*>()->model();
        // The blank row is a real row of the model, so confirming it must give driver 0 and not
        // the last driver shown.
        EXPECT_EQ(shown->rowCount(), 1);
        EXPECT_EQ(shown->index(0, 0).data().toString(), "");
        click("Зробити вибір");
    });
    type("{Tab}{Down}*");
    EXPECT_THAT(listed(tables[RCDAT], {"vodiy"}), ElementsAre("0"));
}

TEST_F(TripEditor, ARunNeedsAFirstDayThatIsNotAfterItsLast) {
    run(cmd::rc);
    answer<Form>([this](Form&) {
        type("{Del}{Tab}{Tab}{Enter}");
        type("{Space}{Tab}{Space}{Tab}14/03/2024{Tab}");
        picture("vib_d");
        type("{Shift+Tab}{Shift+Tab}20/03/2024");
        // The form stays open after a refusal. The first OK is refused because 20/03 is after
        // 14/03; the second stores the run with an empty last day.
        click("OK");
        click("OK");
    });
    type("{Tab}{Ins}");
    EXPECT_THAT(dialogs.told(), ElementsAre("Вкажіть дату початку рейсу!", "Я ж просив не дублювати дату!",
                                            "Дата завершення рейсу не може бути меншою від дати початку!\n\n"
                                            "Навіть, якщо їхати весь рейс заднім ходом!"));
    EXPECT_THAT(listed(tables[RCDAT], {"dat", "dat1"}), ElementsAre("20/03/2024|"));
}

TEST_F(TripEditor, ADeletedTripTakesItsPointsAndAnEmptyListTakesANewTrip) {
    // Code 5 is taken, and so are the rest up to 23, so 24 is given. Asking reserves nothing: the
    // next call gets 24 as well.
    EXPECT_EQ(free_trip_code(tables, "5"), "  24");
    EXPECT_EQ(add_trip(tables, "  23", "Зайнятий код"), "  24");
    const Row old_run = add_run(tables, "   1", {2020, 1, 9}, {});
    // One stored run is enough to keep a trip, even a run from an earlier year.
    EXPECT_THROW(delete_trip(tables, "   1"), Error);
    tables.remove(old_run);

    add_point(tables, "   1", known::zoria_1);
    for (const Row& trip : tables[RAICE].find_all("vodiy", 0)) {
        if (trip.recno() > 1) tables.remove(trip);
    }
    run(cmd::rc);
    // The menu bar deletes the last trip together with its point; the star and the minus then meet
    // an empty list and must do no harm.
    type(menu(2) + "*-");
    EXPECT_TRUE(tables[RAICE].empty() && tables[RC].empty());
    answer<Form>([this](Form&) {
        picture("new_raice");
        // The letters do not reach the stored trip, which gets the code and name proposed for an
        // empty table.
        type("аб{Enter}{Enter}{Enter}");
    });
    type("{Ins}");
    EXPECT_THAT(listed(tables[RAICE], {"raice", "raicename"}), ElementsAre("1|Рейс №  1"));
}

}  // namespace
}  // namespace kriostor
