/*
 * Exercises the entry form for semen collections and the reports built on it by typing keys,
 * clicking captions and comparing tables, messages and preview text. Tests of the form open it,
 * type through start() and save with {Ins} or save(), while the report tests book their records
 * directly with add_collections(). Keys and answers meant for windows that open during a command
 * are queued before the command runs. The effect on the stock is followed through Барон's
 * granules, which stand at 100 before anything is collected.
 */
#include "foundation/command_ids.h"
#include "stock/collection_reports.h"
#include "stock/forms/collection_form.h"
#include "stock/forms/commission_list.h"
#include "stock_test.h"

namespace kriostor {
namespace {

class Collection : public StockTest {
protected:
    /// Two ejaculates of Барон, typed up to the number of those culled.
    void start(const QString& date = "12032024") {
        // The date is typed as day, month and year without separators. After the number of
        // ejaculates, 2, come their volumes 4,5 and 3 and a further 1 that also counts towards the
        // total: 4.5 + 3 + 1 = 8.5. The last tab leaves the focus on the number of culled
        // ejaculates, which is where finish() and the other tests carry on, so a change in the
        // order of the boxes shifts each value after it.
        type("{Ins}" + date + "{Tab}5820{Tab}{Tab}{Tab}{Tab}2{Tab}4,5{Tab}3{Tab}1{Tab}");
    }
    /// The rest, up to the control doses.
    void finish() { type("{Tab}1.2{Tab}8{Tab}45{Tab}0.9{Tab}7{Tab}30{Tab}120{Tab}3{Tab}"); }
    void save() { click("Записати нові дані"); }

    /// Three collections of Грім in March, one of them without a keeper, and one in April.
    void add_collections() {
        add(SKOTN, {{"skotn", "   2"}, {"skotnname", "Авраменко"}});
        // Works out the doses that reach the stock as pdoz less bdoz less kcdoz, with 10 control
        // doses when nothing is culled. March therefore stores 200 - 10 = 190, 100 - 100 = 0 and
        // 60 - 10 = 50, together the 240 doses that the act of transfer must name.
        const auto collect = [this](QDate day, const char* keeper, int ksad, Decimal volume, int pdoz, int bdoz) {
            const int kcdoz = bdoz == 0 ? 10 : 0;
            document(SPER, day, pdoz - bdoz - kcdoz,
                     {{"skotn", keeper},
                      {"ksad", ksad},
                      {"obek1", volume},
                      {"obek", volume},
                      {"brakml", 1},
                      {"conc1", 1.3_d},
                      {"actek1", 7},
                      {"pdoz", pdoz},
                      {"bdoz", bdoz},
                      {"kcdoz", kcdoz}});
        };
        // The days sit on the edges of the period: 1 and 31 March belong to it, 1 April does not,
        // and its 999 doses would stand out in any March total.
        collect(march(1), " 125", 2, 7.5_d, 200, 0);
        collect(march(31), "   2", 1, 4, 100, 100);
        collect(march(31), "", 1, 5, 60, 0);
        collect(QDate(2024, 4, 1), " 125", 1, 5, 999, 0);
    }
    const Period month = months_period(DateRange::month(2024, 3));
};

TEST_F(Collection, IsTypedAndItsStoredDosesEnterTheStock) {
    int menus_rebuilt = 0;
    // Registered before the form opens, so that the count takes in each rebuilding caused by the
    // save and by the deletion.
    desktop.commands.add(cmd::dm, [&] { ++menus_rebuilt; });
    auto& form = open<SperForm>();
    start();
    finish();
    EXPECT_EQ(focused(), "Контрольні цілі, доз");
    EXPECT_EQ(text_of("Всього"), "8.5");
    picture("sper");

    type("{Ins}");
    // The 110 doses gained are fewer than the 120 prepared, because culled and control doses are
    // held back.
    EXPECT_EQ(stock(baron, granules), 210);
    // Saving with {Ins} goes straight on to another new record that keeps the date, hence the
    // {Esc} before the report.
    EXPECT_TRUE(form.adding());
    EXPECT_EQ(text_of("Дата"), "12/03/2024");
    type("{Esc}");

    click("Звіт за день");
    EXPECT_THAT(preview_text(), HasSubstr("Барон | 5820 | 2 | 8.5 | 8 | 1 |"));
    type("{Esc}");
    EXPECT_TRUE(session.plsper);

    open<SperForm>();
    delete_shown();
    EXPECT_EQ(stock(baron, granules), 100);
    type("{Esc}");
    EXPECT_FALSE(session.plsper);
    EXPECT_EQ(menus_rebuilt, 2);
}

TEST_F(Collection, SkippedBoxesCannotBringCulledDosesIntoTheStock) {
    open<SperForm>();
    start();
    // The first tab leaves the culled count alone and the next six pass over the boxes that
    // finish() fills for the two ejaculates. What follows is 120 prepared doses and 2 in the box
    // after them.
    type("{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}120{Tab}2{Tab}");
    click("Приготовлено, доз");
    type("{Ctrl+A}150");
    click("К-ть еякулят");
    type("{Ctrl+A}1");
    save();
    const Row saved = tables[SPER].first();
    // With those boxes skipped, bdoz follows the prepared doses up to the whole 150 instead of
    // staying at the 2 typed, so the stock gains nothing. The total volume follows the lowered
    // count too: 4.5 + 1 = 5.5.
    EXPECT_EQ(saved[SPER.bdoz], 150);
    EXPECT_EQ(saved[SPER.obek], 5.5_d);
    EXPECT_EQ(stock(baron, granules), 100);
}

TEST_F(Collection, AnEjaculateIsCulledWhole) {
    open<SperForm>();
    start();
    type("3{Tab}");
    // The upper limit is the number of ejaculates entered by start(), 2.
    EXPECT_THAT(dialogs.told(), ElementsAre("Дiапазон може бути вiд 0 до 2"));
    // The culled volume has to be that of a whole ejaculate. An entry of 2 matches neither and
    // becomes the first volume, 4.5, while 3 matches the second. The dilution box stays enabled
    // just for the ejaculate that is kept.
    for (const auto& [typed, volume, first_is_kept] : {std::tuple("2", "4.5", false), {"3", "3.0", true}}) {
        click("К-ть бракованих еякулят");
        type(QString("{Ctrl+A}1{Tab}") + typed + "{Tab}");
        EXPECT_EQ(text_of("Брак, мл"), volume);
        EXPECT_EQ(control("Об'єм розбавл 1 еяк").is_enabled(), first_is_kept);
        EXPECT_NE(control("Об'єм розбавл 2 еяк").is_enabled(), first_is_kept);
    }
    click("К-ть бракованих еякулят");
    type("{Ctrl+A}2{Tab}");
    // With both culled the volume is 4.5 + 3 = 7.5 and there is no choice left, so the focus
    // passes on to the reasons.
    EXPECT_EQ(text_of("Брак, мл"), "7.5");
    EXPECT_EQ(focused(), "Причини");
}

TEST_F(Collection, AClosedDayBindsOnlyTheLowerLevelsOnTheLaboratorysPc) {
    session.pls = LabRole::laboratory;
    session.user.pnriv = 3;
    auto& form = open<SperForm>();
    start();
    save();
    picture("sper_day");
    dialogs.answers = {true};
    click("Закрити звіт для редагування");
    // told() hands over the messages so far and empties the list; without this call value(0) below
    // could be the question about closing the report.
    dialogs.told();
    type("+{Del}");
    EXPECT_FALSE(form.editing());

    type("{Ins}{Tab}");
    EXPECT_THAT(dialogs.told().value(0).toStdString(), testing::StartsWith("Звіт за 12/03/2024 закритий!\n\n"));
    EXPECT_FALSE(form.editing());

    // The lock needs both conditions at once, so each is lifted separately: first a level of 2 on
    // the laboratory's PC, then level 3 on a PC without that role.
    session.user.pnriv = 2;
    EXPECT_TRUE(control("Виправлення").is_enabled());
    session.user.pnriv = 3;
    session.pls = LabRole::none;
    EXPECT_TRUE(control("Виправлення").is_enabled());
}

TEST_F(Collection, OpeningAddsWhatAnOlderInstallationLacks) {
    add_collections();
    // The column and the table must be gone before the form opens, since opening it is what
    // restores them.
    drop_columns(SPERX, {SPERX.skotn});
    Transaction change(tables);
    change.drop(LAB_SP);
    change.commit();
    open<SperForm>();
    EXPECT_EQ(tables[SPERX].first()[SPERX.skotn], " 125");
    const Row day = tables[LAB_SP].find(LAB_SP.dat, march(31));
    // Both collections of 31 March count, even the one without a keeper, and they store 0 + 50
    // doses.
    EXPECT_EQ(day[LAB_SP.kol], 2);
    EXPECT_EQ(day[LAB_SP.doz], 50);
}

TEST_F(Collection, IndicatorsLeaveOutUnknownKeepersAndCutTheirMeans) {
    add_collections();
    EXPECT_EQ(out_sp(tables, month).rows.size(), 2);
    const WorkTable rows = out_spb(tables, month).rows;
    ASSERT_EQ(rows.size(), 1);
    // The volume is 7.5 + 4 = 11.5; the collection without a keeper would have added 5 more. Its
    // mean over two collections, 5.75, is cut to 5. Culled doses are 100 of 300, or 33.33 %, and
    // culled volume is 2 of 11.5, or 17.39 %.
    const std::pair<FieldName, Decimal> figures[] = {{"obek", 11.5_d},  {"aobek", 5},      {"zpdoz", 200},
                                                     {"brpr", 33.33_d}, {"brml", 17.39_d}, {"aactek", 4},
                                                     {"aconc", 0.9_d}};
    for (const auto& [name, figure] : figures)
        EXPECT_EQ(rows.rows[0][name].number(), figure) << name.text().toStdString();
}

TEST_F(Collection, TheSheetByDaysMendsEveryTotalVolume) {
    add_collections();
    // A total of zero is planted in the last record and read back after the preview, so the report
    // must write to the collections as well as read them.
    update(tables[SPER].last(), {{SPER.obek, 0}});
    keys_ahead("{Enter}{Enter}{Enter}");
    desktop.commands.run(Command<>{"zabir"});
    // Here the collection without a keeper does count: 4 + 5 = 9.0 ml, of which 2.0 or 22.2 % is
    // culled, and 100 + 60 = 160 doses, of which 100 or 62.5 % are culled.
    EXPECT_THAT(preview_text(), HasSubstr("31/03/2024 | 2 | 2 | 9.0 | 5 | 2.0 | 22.2 | 160 | 80 | 100 | 62.5 | 10"));
    EXPECT_EQ(tables[SPER].last()[SPER.obek], 5);
    EXPECT_EQ(zabir_b(tables, month).rows.size(), 3);
}

TEST_F(Collection, TheActsNameTheirCommissions) {
    keys_ahead("{Enter}{Enter}{Enter}{Esc}");
    desktop.commands.run(Command<>{"brak_a"});
    EXPECT_THAT(dialogs.told(), ElementsAre("За даний період вибракування не проводилось!"));

    add_collections();
    Transaction change(tables);
    // The commission table is dropped so that the command has to start from an empty list and have
    // it filled in through the window.
    change.drop(ACT_VIB);
    change.commit();
    answer<CommissionList>([this](CommissionList&) {
        // The fifth line is tabbed over on purpose: the act must join the names around it without
        // leaving a gap.
        type("Лисак{Tab}Коваль{Tab}Бондар{Tab}Гриб{Tab}{Tab}Дяк");
        picture("commission");
        type("{Esc}");
    });
    keys_ahead("{Enter}{Enter}{Enter}");
    desktop.commands.run(Command<>{"zabir_bb"});
    EXPECT_THAT(previewed().simplified().toStdString(), AllOf(HasSubstr("Бондар та членів: Гриб, Дяк склали"),
                                                              HasSubstr("передано 240 доз"), HasSubstr("Лисак")));
    // Only the first member's name goes without a comma before it, so without that name the list opens with one.
    const Table commission = tables[ACT_VIB];
    update(*std::ranges::find(commission, 4, [](const Row& row) { return row[ACT_VIB.kod]; }), {{ACT_VIB.name, ""}});
    EXPECT_THAT(zabir_bb(tables, month).variables.at("xtxt").to_text().toStdString(),
                testing::StartsWith("Бондар та членів: , Дяк склали"));

    desktop.preview(brak_a(tables, month));
    EXPECT_THAT(preview_text(), HasSubstr("1 | 31/03/2024 | Грім | 4711 | 100 | Низька активність"));
}

}  // namespace
}  // namespace kriostor
