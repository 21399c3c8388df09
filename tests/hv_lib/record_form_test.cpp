/*
 * Drives a record form by typed keys and checks what is shown, stored and asked. Card edits one
 * BULL row together with its CENA_BULL child rows, and they are saved or undone as one. A second
 * PC on the same data makes the conflicts. In the key strings + starts an edit, {Ins} saves it or,
 * outside an edit, adds a record, and {Esc} drops it.
 */
#include <QTest>

#include "foundation/forms/form.h"
#include "schema/directories_tables.h"
#include "support/session/window_test.h"

namespace kriostor {
namespace {

using testing::ElementsAre;

const QString overwrite_question = "Data has been changed by another user. Overwrite changes with your edits?";

/// A card with a text, a number and editable child rows.
class Card : public DocumentForm {
public:
    explicit Card(Desktop& desktop) : DocumentForm(desktop, "Картка", BULL) {
        child(prices_);
        require({BULL.klich});
        set_body("Картка", {field("Кличка", BULL.klich), field("Ціна", BULL.cena),
                            grid(prices_.rows, {GridColumn("Дата", CENA_BULL.dat).editable(),
                                                GridColumn("Ціна", CENA_BULL.cena).editable()})});
    }

private:
    // Loads the prices of the bull now shown. It assigns into the same buffer, which the form and
    // the grid were given in the constructor.
    void record_shown() override { prices_ = Buffer(tables[CENA_BULL], {{CENA_BULL.bull, record[BULL.bull]}}); }

    Buffer prices_;
};

class RecordForm : public WindowTest {
protected:
    // The key is the first letter of the name, so "Грім" gets "Г", the one price() uses.
    Row bull(const QString& name) { return add(BULL, {{BULL.bull, name.left(1)}, {BULL.klich, name}}); }
    Row price() { return add(CENA_BULL, {{CENA_BULL.bull, "Г"}, {CENA_BULL.dat, QDate(2024, 3, 1)}}); }
};

TEST_F(RecordForm, AddsSavesMovesAndDeletesByKeyboardAndSpaceAddsOnAnyButtonOfTheBar) {
    Card& card = open<Card>();
    EXPECT_FALSE(control("Виправлення").is_enabled());
    // Inside an edit + and a space are plain text; outside, the space before Буран adds a record.
    // Вітер is dropped by {Esc}, so two rows remain.
    type("{Ins}Грім + 1{Tab}12,5{Ins} Буран{Ins}{Ins}Вітер{Esc}");
    EXPECT_EQ(tables[BULL].size(), 2);
    EXPECT_EQ(text_of("Кличка"), "Буран");
    EXPECT_FALSE(control("Наступний запис").is_enabled());

    type("{PgUp}");
    EXPECT_EQ(text_of("Кличка"), "Грім + 1");
    EXPECT_EQ(text_of("Ціна"), "12.500");
    dialogs.answers = {false, true};
    type("{Del}{Del}");
    EXPECT_EQ(dialogs.told().size(), 2);
    EXPECT_EQ(text_of("Кличка"), "Буран");
    EXPECT_FALSE(control("Попередній запис").is_enabled());

    // Space on a button of the bar adds, as it does elsewhere in the form; Enter presses the button itself.
    tab_to("Вихід");
    type("{Space}Зубр{Ins}");
    EXPECT_EQ(tables[BULL].size(), 2);
    EXPECT_EQ(text_of("Кличка"), "Зубр");
    EXPECT_FALSE(card.is_closed());

    type("+");
    card.request_close();
    EXPECT_FALSE(card.is_closed());
    type("{Esc}{Esc}");
    EXPECT_TRUE(card.is_closed());
}

TEST_F(RecordForm, AnEmptyRequiredFieldUndoesTheEditAndItsChildRows) {
    bull("Грім");
    price();
    Card& card = open<Card>();
    // {Del} clears the selected name, three tabs reach the price in the grid, and saving then
    // throws the whole edit away.
    type("+{Del}{Tab}{Tab}{Tab}7{Ins}");
    EXPECT_FALSE(card.editing());
    EXPECT_EQ(text_of("Кличка"), "Грім");
    // A second save would write the 7 if the child rows had kept it.
    type("+{Ins}");
    EXPECT_EQ(tables[CENA_BULL].first()[CENA_BULL.cena], 0);
}

TEST_F(RecordForm, DatesNeedNoSeparatorsAndAWrongOneKeepsTheFocus) {
    bull("Грім");
    price();
    open<Card>();
    for (const auto& [keys, expected] : std::vector<std::pair<QString, QDate>>{
             {"15", {2024, 3, 15}}, {"2902", {2024, 2, 29}}, {"01122023", {2023, 12, 1}}, {"5.6.25", {2025, 6, 5}}}) {
        type("+{Tab}{Tab}" + keys + "{Ins}");
        EXPECT_EQ(tables[CENA_BULL].first()[CENA_BULL.dat], expected);
    }
    // All eight digits are read, but February has no day 31, so the save stops and the edit stays
    // open.
    type("+{Tab}{Tab}31022024{Ins}");
    EXPECT_THAT(dialogs.told(), ElementsAre("Невірна дата: 31/02/2024"));
    EXPECT_TRUE(desktop.front()->editing());
}

TEST_F(RecordForm, AnAmountThatIsTooLargeIsRefusedRatherThanCut) {
    Card& card = open<Card>();
    type("{Ins}Грім{Tab}123456789{Ins}");
    EXPECT_THAT(dialogs.told(), ElementsAre("Число 123456789 завелике: найбільше значення - 99999999.999"));
    EXPECT_TRUE(card.editing());
}

TEST_F(RecordForm, KeysThatStillReachTheMainWindowGoToTheModalForm) {
    Card& card = open<Card>();
    answer<FmBlank>([this](FmBlank&) {
        // Sent to the main window while the dialog is modal: Down and Return must choose 2 in the
        // dialog, and Insert must not start an edit in the card behind it.
        for (const Qt::Key key : {Qt::Key_Insert, Qt::Key_Down, Qt::Key_Tab, Qt::Key_Return}) {
            QTest::keyClick(desktop.area()->windowHandle(), key);
        }
    });
    EXPECT_EQ(vib_napr(desktop), 2);
    EXPECT_FALSE(card.editing());
}

TEST_F(RecordForm, AnotherUsersChangeIsAskedAboutOnce) {
    const Row stored = bull("Грім");
    open<Card>();
    OtherPc other(tree, session);
    // Declining also ends the edit, or the + of the second round would be typed into the name.
    for (const bool overwrite : {false, true}) {
        type("+Буран");
        Row theirs = other.tables[BULL].first();
        // The other PC saves after the edit began and before {Ins}, which is what raises the
        // question.
        other.tables.save(theirs.set(BULL.klich, overwrite ? "Вітер" : "Град").add(BULL.cena, 1));
        dialogs.answers = {overwrite};
        type("{Ins}");
        EXPECT_THAT(dialogs.told(), ElementsAre(overwrite_question));
        EXPECT_EQ(tables.reread(stored)[BULL.klich], overwrite ? "Буран" : "Град");
        EXPECT_EQ(tables.reread(stored)[BULL.cena], 1);
    }
}

TEST_F(RecordForm, ARefusedSaveWritesNothingAndKeepsTheEdit) {
    bull("Грім");
    price();
    Card& card = open<Card>();
    type("+Буран{Tab}{Tab}{Tab}7");
    {
        OtherPc other(tree, session);
        // The lock ends with this block, so the second {Ins} below finds the row free.
        const Hold lock = other.tables.lock(other.tables[BULL].first());
        type("{Ins}");
    }
    EXPECT_THAT(dialogs.told(), ElementsAre("Неможливо обновити таблицю: Запис використовується іншим"));
    // Only the bull is locked, yet its price is not written either.
    EXPECT_EQ(tables[CENA_BULL].first()[CENA_BULL.cena], 0);
    ASSERT_TRUE(card.editing());

    type("{Ins}");
    EXPECT_EQ(tables[BULL].first()[BULL.klich], "Буран");
    EXPECT_EQ(tables[CENA_BULL].first()[CENA_BULL.cena], 7);
}

}  // namespace
}  // namespace kriostor
