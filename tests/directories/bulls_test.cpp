/*
 * Covers the directory of bulls: entering and editing a card, the prices kept with it, deletion,
 * subsidies, the pickers and the stock lists. Most tests start from the small directories and mix
 * direct calls, such as cina_bull and require_unused_bull, with keystrokes sent to the open
 * window. Prices lie in a table of their own and are tied to a bull by code alone, so several
 * tests check that they follow the card when it is saved, undone, given another code or deleted.
 * Answers to a dialog are prepared before the keys that open it.
 */
#include "directories/bulls.h"

#include "directories/forms/bull_card.h"
#include "directories/forms/pickers.h"
#include "directories/prices.h"
#include "directories/searches.h"
#include "directories/stock_lists.h"
#include "directories_test.h"
#include "foundation/lookup.h"
#include "schema/stock_tables.h"
#include "schema/subsidies_tables.h"
#include "support/layouts.h"

namespace kriostor {
namespace {

using namespace known;

// The test below reaches the price list by this tip, so it must equal the text in the form
// exactly.
const QString price_list_tip = "INS - ввод нової ціни; + - виправлення; DEL - вилучення";

TEST_F(NewDirectories, APointAndAPricedBullAreEnteredByKeyboardAlone) {
    run(cmd::corgp,
        "{Ins}Чернігівська{Enter}{Enter}{Ins}Ніжинський{Enter}{Enter}{Ins}Зоря{Ctrl+Return}{Enter}{Ins}Ферма{Enter}{Enter}");
    ASSERT_TRUE(place_of(tables, "   1").is_whole());

    run(cmd::bull);
    // The short name is passed over with Tab, leaving the form to fill it in: "Абв. Грім" must
    // give "Грім".
    type(
        "{Ins}4711{Tab}Абв. Грім{Tab}{Tab}{Down}{Tab}Еліта{Tab}{Enter}{Enter}Чіфа{Tab}{Enter}{Enter}{Down}{Tab}{Down}");
    tab_to("Концентрація");
    type("15");
    tab_to(price_list_tip);
    // The amount is typed with a decimal comma and must be stored as 52.5.
    type("{Ins}01/03/2024{Tab}52,5{Tab}{Tab}{Enter}{Tab}{Ins}");
    EXPECT_EQ(tables[BULL].first()[BULL.klichd], "Грім");
    EXPECT_EQ(cina_bull(tables, "   1", "    1", {2024, 3, 12}), 52.5_d);
}

class Bulls : public Directories {
protected:
    Row bull(const QString& code) { return entry_of(tables, BULL, code); }
    void stock(const QString& code, const QString& fas, int doz) {
        add(BANK, {{BANK.bull, code}, {BANK.fas, fas}, {BANK.doz, doz}});
    }
    QStringList listed_prices() {
        QStringList prices;
        // The price is the last column, and the lines are taken as displayed, so the result also
        // shows how the list is sorted.
        for (int line = 0; line < grid().row_count(); ++line) prices << grid().texts(line).last();
        return prices;
    }
};

TEST_F(Bulls, PriceIsTheLatestOfTheFarmsPolicy) {
    add(CENA_BULL,
        {{CENA_BULL.bull, thunder}, {CENA_BULL.hold, 1}, {CENA_BULL.dat, QDate(2024, 6, 1)}, {CENA_BULL.cena, 62}});
    // The price of 62 starts on 1 June, so the day before still has 50.
    EXPECT_EQ(cina_bull(tables, zoria_1, thunder, {2024, 5, 31}), 50);
    // An invoice not yet dated is priced as of today, 12/03/2024.
    EXPECT_EQ(cina_bull(tables, zoria_1, thunder, {}), 50);
    // With no farm given, the price comes from policy 1, to which the new 62 belongs. The farm
    // kolos_1 follows another policy and keeps 45 on the same day.
    EXPECT_EQ(cina_bull(tables, "", thunder, {2024, 6, 1}), 62);
    EXPECT_EQ(cina_bull(tables, kolos_1, thunder, {2024, 6, 1}), 45);
    // Baron has no price of his own in policy 2 yet, so the farm gets 80 from elsewhere. Once
    // policy 2 has a line for him that fallback ends, even though the line starts on 1 March: on
    // 15 February the price is 0.
    EXPECT_EQ(cina_bull(tables, kolos_1, baron, {2024, 2, 15}), 80);
    add(CENA_BULL,
        {{CENA_BULL.bull, baron}, {CENA_BULL.hold, 2}, {CENA_BULL.dat, QDate(2024, 3, 1)}, {CENA_BULL.cena, 70}});
    EXPECT_EQ(cina_bull(tables, kolos_1, baron, {2024, 2, 15}), 0);
}

TEST_F(Bulls, PricesAreSavedAndUndoneWithTheCard) {
    update(bull(thunder), {{BULL.pkt, kolos_1}});
    run(cmd::bull);
    type("{F3}грі{Enter}{Enter}");
    EXPECT_THAT(listed_prices(), ElementsAre("60.000", "45.000", "50.000"));
    picture("bull");
    click("Дт");
    EXPECT_THAT(listed_prices(), ElementsAre("60.000", "50.000", "45.000"));

    dialogs.answers = {true};
    // Plus puts the card into editing, and the deletion of a price belongs to that editing. Esc
    // therefore brings the line back, although the question was answered with yes.
    type("+");
    grid().focus();
    type("{Del}{Esc}");
    EXPECT_THAT(dialogs.told(), ElementsAre("Витерти дані про ціну?"));
    EXPECT_EQ(grid().row_count(), 3);

    type("+");
    grid().focus();
    answer<FmBlank>([this](FmBlank&) { picture("cenab"); });
    // After the sort above, End lands on the line with 45. The new 47 is held by the card, so
    // cina_bull still finds 45 until the card is saved.
    type("{End}+{Tab}47{Tab}{Tab}{Enter}");
    EXPECT_EQ(focused(), grid().name()) << "the list shows the focus again";
    picture("bull_editing");
    EXPECT_EQ(cina_bull(tables, kolos_1, thunder, {2024, 6, 1}), 45);
    click("Записати зміни");
    EXPECT_EQ(cina_bull(tables, kolos_1, thunder, {2024, 6, 1}), 47);
    EXPECT_EQ(bull(thunder)[BULL.cena], 60);
}

TEST_F(Bulls, CodeTakenMeanwhileIsReplacedAndThePricesFollow) {
    auto& card = open<BullForm>();
    // The second Ins tries to save a card without a name and is refused, which leaves the card
    // open for the rest of the test.
    type("{Ins}77{Ins}");
    EXPECT_THAT(dialogs.told(), ElementsAre("Ви не ввели кличку бугая-плідника.\n\nВведіть дані! "));
    type("Орлик{Tab}");
    for (const auto& code : {BULL.por, BULL.klas, BULL.line, BULL.ocen, BULL.blood}) card.record.set(code, "   1");
    grid().focus();
    type("{Ins}01/03/2024{Tab}30{Tab}{Tab}{Enter}");
    // While the card is open, its code "    3" is taken by another bull, and a stray price of 99
    // waits under the next code. Saving must move the card and its price of 30 to "    4", drop
    // the 99 and leave nothing under "    3".
    add(BULL, {{BULL.bull, "    3"}});
    add(CENA_BULL, {{CENA_BULL.bull, "    4"}, {CENA_BULL.hold, 1}, {CENA_BULL.cena, 99}});
    click("Записати нові дані");
    EXPECT_EQ(bull("    4")[BULL.klich], "Орлик");
    EXPECT_THAT(listed_prices(), ElementsAre("30.000"));
    EXPECT_FALSE(tables[CENA_BULL].find(CENA_BULL.bull, "    3"));
}

TEST_F(Bulls, OnlyAnUnusedBullIsDeletedAndItsPricesGoWithIt) {
    add(SPER, {{BULL.bull, thunder}});
    dialogs.answers = {true};
    run(cmd::bull);
    // The first Del removes Барон, the second meets Грім, who is used in SPER. One question is
    // asked in all, so the check for use comes before the question.
    type("{Del}{Del}");
    EXPECT_THAT(dialogs.told(), ElementsAre("Ви хочете витерти цей запис?",
                                            "Вилучення заборонено оскільки є ввод даних в таблиці - Взяття"));
    EXPECT_THAT(texts_of(tables[BULL], BULL.klich), ElementsAre("Грім"));
    EXPECT_FALSE(tables[CENA_BULL].find(CENA_BULL.bull, baron));

    // The next bull is given the deleted one's code, but none of its prices.
    type("{Ins}");
    EXPECT_EQ(text_of("Код"), baron.trimmed());
    EXPECT_THAT(listed_prices(), IsEmpty());
}

TEST_F(Bulls, OneInTheTechniciansLinesIsNotDeleted) {
    for (const auto& [name, word] : {std::pair{"TSOD", "Звіт по ТШО"},
                                     {"OTSOD", "Залишки по ТШО на початок року"},
                                     {"SPISD", "Списання сперми по ТШО"}}) {
        const Row line = add(TableRef(name), {{BULL.bull, thunder}});
        // The message is compared as well as the throw, because it has to tell the user which kind
        // of document names the bull.
        try {
            require_unused_bull(tables, thunder);
            ADD_FAILURE() << name;
        } catch (const Error& refusal) {
            EXPECT_EQ(refusal.message(), QString("Вилучення заборонено оскільки є ввод даних в таблиці - ") + word);
        }
        // Each line is removed before the next table is tried, so a refusal can come from one
        // table at a time.
        tables.remove(line);
    }
    EXPECT_NO_THROW(require_unused_bull(tables, thunder));
}

TEST_F(Bulls, EveryTableThatNamesABullKeepsIt) {
    // A new bull may take a deleted bull's code; its prices go with it.
    const std::vector<TableDef> named = data_tables_with(BULL.bull, {"BULL", "CENA_BULL"});
    // Guards against a search that finds too little, which would let the loop pass without testing
    // much.
    EXPECT_GE(named.size(), 12);
    for (const TableDef& table : named) {
        const Row row = add(table, {{BULL.bull, baron}});
        EXPECT_THROW(require_unused_bull(tables, baron), Error) << table.name;
        tables.remove(row);
    }
    EXPECT_NO_THROW(require_unused_bull(tables, baron));
}

TEST_F(Bulls, SubsidyDecidesTheAdmission) {
    const auto figures = [](const Row& row) {
        return std::tuple(row[BULL.dot], row[BULL.prc_dot], row[BULL.dopusk], row[BULL.d_dot]);
    };
    Row row = bull(baron).set(BULL.d_dot, "  2");
    // The category is applied before the percentage, since the percentage works on the rate the
    // category brings: at 50 the subsidy is 8.75 and the bull is admitted.
    take_subsidy_category(row, entry_of(tables, D_DOT, "  2"));
    take_subsidy_percentage(row.set(BULL.prc_dot, 50));
    EXPECT_EQ(figures(row), std::tuple(8.75_d, 50, 1, "  2"));
    // A rate of zero clears the amount, the percentage, the admission and the category together,
    // leaving no half of a subsidy behind.
    take_subsidy_rate(row.set(BULL.dot_a, 0));
    EXPECT_EQ(figures(row), std::tuple(0, 0, 0, ""));

    update(bull(baron), {{BULL.dot, 5}});
    set_year(2005);
    // Opening the card in another year must not recalculate the stored admission.
    run(cmd::bull);
    picture("bull_oy");
    EXPECT_EQ(bull(baron)[BULL.dopusk], 1);
}

TEST_F(Bulls, PickersNarrowTheirLists) {
    // This bull has no breed, so he stays out of the lists even though his number begins with 47.
    add(BULL, {{BULL.bull, "    3"}, {BULL.nom, "4700"}, {BULL.klich, "Без породи"}});
    EXPECT_THAT(texts_of(bulls_matching(tables), BULL.klich), ElementsAre("Барон", "Грім"));
    EXPECT_THAT(texts_of(bulls_matching(tables, "71"), BULL.klich), ElementsAre("Грім"));
    // A leading blank counts as part of the search, so " 71" finds nothing where "71" finds Грім.
    EXPECT_THAT(bulls_matching(tables, " 71"), IsEmpty());
    EXPECT_THAT(texts_of(commodities_matching(tables, "БУГ"), ZED.num), ElementsAre("0511100000"));
    // Capitals make no difference to the search, but a word without its first letter is not found.
    EXPECT_THAT(commodities_matching(tables, "угаїв"), IsEmpty());

    answer<VBull>([this](VBull&) { picture("v_bull"); });
    keys_ahead("{Enter}");
    EXPECT_EQ(desktop.commands.run(cmd::pick_bull, "47"), thunder);
    // Tab moves off the list to the button that cancels, and the command then returns no code
    // instead of an empty one.
    keys_ahead("{Tab}{Enter}");
    EXPECT_EQ(desktop.commands.run(cmd::pick_bull, "71"), std::nullopt);
    answer<VZed>([this](VZed&) { picture("v_zed"); });
    keys_ahead("{Enter}");
    EXPECT_EQ(VZed(desktop).ask()[ZED.num], "2804300000");
}

TEST_F(Bulls, StockListsNumberTheBullsAndSplitTheTotals) {
    add(BULL, {{BULL.bull, "    3"},
               {BULL.klich, "Ст. Яр"},
               {BULL.klichd, "Яр"},
               {BULL.por, holstein},
               {BULL.dopusk, 1},
               {BULL.cena, 33.333_d}});
    add(BULL, {{BULL.bull, "    4"}, {BULL.klich, "Дуб"}, {BULL.por, holstein}, {BULL.dot, 3}});
    stock(thunder, straws, 100);
    stock(thunder, granules, 20);
    stock("    3", granules, 7);
    stock(baron, straws, 5);
    // A stock of zero must not produce a line: the report below has four lines for the five added
    // here.
    stock(baron, granules, 0);

    const Report all = bank_zvt(tables);
    // The number is printed once per bull and starts again with each breed: Грім fills two lines
    // as 1 and a blank, Яр is 2, and Барон is 1 again.
    EXPECT_THAT(texts_of(all.rows, "cou"), ElementsAre("1", "", "2", "1"));
    // Prices are shown with a fifth added: 33.333 becomes 39.9996 and is listed as 40.
    EXPECT_THAT(texts_of(all.rows, "cena"), ElementsAre("60", "60", "40", "96"));
    // Granules are 20 + 7 = 27 and straws 100 + 5 = 105, which together make the 132 of the
    // printed total.
    EXPECT_EQ(all.variables.at("fas1"), 27);
    EXPECT_EQ(all.variables.at("fas3"), 105);
    EXPECT_EQ(bank_zv(tables).variables.at("sdoz"), 120);
    // Дуб has no stock at all and is listed for his subsidy of 3.
    EXPECT_THAT(texts_of(dot_bull(tables).rows, BULL.klich), ElementsAre("Дуб"));

    const auto printed_text = [this](const Report& report) {
        // The comma operator opens the preview first and then returns its text.
        return desktop.preview(report), previewed().toStdString();
    };
    EXPECT_THAT(printed_text(bank_zvp(tables)), HasSubstr("Всього | 120 | 7 | 5 | 132"));
    EXPECT_THAT(printed_text(all), HasSubstr("Пайєти | 105"));
    // The list of all bulls names them by the short name, as it sorts them.
    EXPECT_THAT(printed_text(all), AllOf(HasSubstr("| Яр |"), Not(HasSubstr("Ст. Яр"))));
    EXPECT_THAT(printed_text(dot_bull(tables)), HasSubstr("3.00"));
    EXPECT_THAT(layout_faults(), IsEmpty());
}

}  // namespace
}  // namespace kriostor
