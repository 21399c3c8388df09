/*
 * Works the shared dialogs by keys and mouse: the choice of a period, the lookup box that adds
 * entries to its directory, the search over documents and the browsing grids. Small forms defined
 * here stand in for real documents, with just the fields and buttons a test needs. Commands that
 * would open a picker are replaced by functions that return a fixed code. The search form works
 * for the form that called it last, so the order in which forms are opened and brought forward
 * decides where a choice lands.
 */
#include <QTest>

#include "foundation/command_ids.h"
#include "foundation/forms/browse_form.h"
#include "foundation/forms/period_dialogs.h"
#include "foundation/forms/seek_form.h"
#include "foundation/forms/spare_forms.h"
#include "foundation/lookup.h"
#include "schema/directories_tables.h"
#include "schema/stock_tables.h"
#include "support/session/small_directories.h"
#include "support/session/window_test.h"

namespace kriostor {
namespace {

using testing::ElementsAre;

using PeriodDialogs = WindowTest;

TEST_F(PeriodDialogs, MonthsFollowTheStartAndShortYearsAreCompleted) {
    // The year is typed as 23 and must come out as 2023.
    keys_ahead("11{Tab}23{Tab}{Tab}{Tab}{Enter}");
    EXPECT_EQ(vib_dat(desktop)->pctitle, "за листопад 2023р.");
    answer<FmBlank>([this](FmBlank&) {
        picture("vib_datm");
        EXPECT_EQ(text_of("Вкажіть місяць"), "03");
        // The dialog opens on March, so one step up gives April.
        type("{Up}{Tab}{Tab}{Enter}");
    });
    EXPECT_EQ(vib_datm(desktop)->range, DateRange::month(2024, 4));
    // Leaving by Esc gives no period at all, which a caller has to tell apart from a chosen one.
    keys_ahead("{Esc}");
    EXPECT_FALSE(vib_datn(desktop));
}

TEST_F(PeriodDialogs, FreeDatesAreSteppedCheckedAndWorded) {
    answer<FmBlank>([this](FmBlank&) {
        picture("vib_dt");
        // The end lies before the start, so Enter is answered by a message. The dialog stays open,
        // and the next keys go back and mend the end.
        type("05032024{Tab}01032024{Tab}{Enter}");
        EXPECT_THAT(dialogs.told(), ElementsAre("Невірно введені дані!"));
        type("{Shift+Tab}20{Up}{Tab}{Enter}");
    });
    // The month and year shared by both dates are written once.
    EXPECT_EQ(vib_dt(desktop)->pctitle, "з 5 по 20 березня 2024р.");

    keys_ahead("{Tab}01012021{Tab}{Enter}");
    EXPECT_EQ(vib_dtn(desktop)->range, DateRange::year(2020));
    keys_ahead("31012024{Tab}{Tab}{Enter}");
    // The end moves along with the start by a month, and 31 January leads to the last day of
    // February, the 29th in 2024.
    EXPECT_EQ(vib_datd(desktop)->range.to, QDate(2024, 2, 29));
    keys_ahead("{Tab}{Tab}{Tab}{Enter}");
    // The past months are whole ones, so the period ends with February although March has begun.
    EXPECT_EQ(vib_datd(desktop, Span::past_months)->pctitle, "з 01/01/2024 по 29/02/2024");
    keys_ahead("{Up}{Tab}{Enter}");
    EXPECT_EQ(vib_gps(desktop)->kind, Sector::private_sector);
}

// A card with a single lookup. A breed that is added through it also needs its napr, which is
// asked for by a dialog of its own.
class Card : public DocumentForm {
public:
    explicit Card(Desktop& desktop) : DocumentForm(desktop, "Картка", BULL) {
        set_body({}, {lookup("Порода", BULL.por, POR).asking(POR.napr, [&desktop] { return vib_napr(desktop); })});
    }
};

class LookupCombo : public WindowTest {
protected:
    LookupCombo() {
        // The breeds are replaced by a known set: two live ones and a deleted one between them,
        // which must be neither offered nor have its code reused. The card is opened after the
        // commit so that it starts from these rows.
        Transaction change(tables);
        change.clear(POR);
        change.append(POR, {{POR.por, "   1"}, {POR.porname, "Голштинська"}});
        change.remove(change.append(POR, {{POR.por, "   2"}, {POR.porname, "Вилучена"}}));
        change.append(POR, {{POR.por, "   3"}, {POR.porname, "Симентальська"}});
        change.commit();
        card = &open<Card>();
    }

    // Refers to the form opened on the desktop and must not be used after that form is closed.
    Card* card;
};

TEST_F(LookupCombo, ANewNameBecomesAnEntryThatOutlivesTheEdit) {
    answer<FmBlank>([this](FmBlank&) {
        picture("cbf");
        type("{Tab}{Enter}");
    });
    type("{Ins}Ангус{Tab}{Down}{Tab}{Enter}");
    // Code 2 belongs to a deleted row and 3 to a live one, so the new breed gets 4.
    EXPECT_EQ(card->record[BULL.por], "   4");
    type("{Esc}");
    // Esc drops the edited document but not the breed, which was stored on its own together with
    // the answer to the napr question.
    EXPECT_EQ(entry_of(tables, POR, "   4")[POR.napr], 2);
}

TEST_F(LookupCombo, CompletesCorrectsCancelsAndDeletes) {
    // The fragment is completed to the one breed that begins with it, whatever the letter case,
    // and the second Ins saves the document.
    type("{Ins}сим{Ins}");
    EXPECT_EQ(tables[BULL].first()[BULL.por], "   3");

    type("+Сіментал{Tab}{Right}{Tab}{Tab}{Enter}{Ins}");
    // Here the typed name corrects the entry under its old code, so the documents that name code 3
    // show the new text.
    EXPECT_EQ(name_of(tables, POR, "   3"), "Сіментал");

    type("{Ins}Інша{Tab}{Esc}");
    // When the new entry is cancelled both the code and the text are emptied; a text left without
    // a code would look like a choice.
    EXPECT_EQ(card->record[BULL.por], "");
    EXPECT_EQ(text_of("Порода"), "");

    dialogs.answers = {true};
    type("{Esc}+{Ctrl+Del}");
    EXPECT_THAT(dialogs.told(), ElementsAre("Ви хочете витерти запис:\nСіментал?"));
    // With its breed deleted, the box goes over to the one that is left.
    EXPECT_EQ(text_of("Порода"), "Голштинська");
    EXPECT_EQ(tables[POR].size(), 1);
}

// One class serves several tables: the table and the search list are given at opening, so the
// search can be called from different kinds of documents.
class Documents : public DocumentForm {
public:
    Documents(Desktop& desktop, const TableDef& table, const SearchList& list)
        : DocumentForm(desktop, table.name, table) {
        set_body({}, {field("Дата", ORD.dat)}, {search_button(list)});
    }
};

class Search : public WindowTest {
protected:
    Search() {
        add_small_directories(tables);
        // The numbers are padded unevenly, and the last order names a point that is not in the
        // directories. The first element is spelled out as a tuple to give the list its type.
        for (const auto& [nord, day, pkt, bull] : {std::tuple("     7", 5, known::zoria_1, known::thunder),
                                                   {"12", 5, known::kolos_1, known::baron},
                                                   {"    13", 9, known::zoria_1, known::baron},
                                                   {"    14", 9, "9998", known::baron}}) {
            add(ORD, {{ORD.nord, nord}, {ORD.dat, QDate(2024, 3, day)}, {ORD.pkt, pkt}, {ORD.bull, bull}});
        }
        // Replaces the picker, so a search by farm gets this point at once instead of opening the
        // tree.
        desktop.commands.add(cmd::pick_point, [](const QString&) { return known::zoria_1; });
    }

    // The number stands in the second column of the list; the rows are read in the order shown.
    QStringList numbers() {
        QStringList found;
        for (int index = 0; index < grid().row_count(); ++index) found << grid().texts(index)[1];
        return found;
    }
};

TEST_F(Search, FindsByEachModeAndShowsTheChoiceInTheCaller) {
    Documents& orders = open<Documents>(ORD.definition, search::f_ord);
    type("{F3}");
    click("по діапазону дат");
    picture("seek");
    // The latest day comes first. Order 14 is missing here and in the search by bull, because its
    // point has no place in the directories.
    EXPECT_THAT(numbers(), ElementsAre("13", "7", "12"));
    // The last column is each order's record number in ORD.
    EXPECT_EQ(grid().texts(0).last(), QString::number(tables[ORD].find(ORD.nord, "    13").recno()));
    click("По господарству");
    EXPECT_THAT(numbers(), ElementsAre("13", "7"));
    click("Номер бугая");
    type("5820{Tab}");
    EXPECT_THAT(numbers(), ElementsAre("13", "12"));
    // Leaving the box lists the bull's documents again, also when it is left as it was, or empty after the picker.
    click("по діапазону дат");
    click("Номер бугая");
    type("{Tab}");
    EXPECT_THAT(numbers(), ElementsAre("13", "12"));
    QStringList picked;
    // The replaced picker notes the text it was called with, so the test can see that it was asked
    // once, and with an empty box.
    desktop.commands.add(cmd::pick_bull, [&](const QString& nom) {
        picked << nom;
        return std::optional<QString>(known::thunder);
    });
    click("Номер бугая");
    // The four Backspaces remove 5820. Leaving the empty box then calls the picker, and the bull
    // it returns leads to order 7.
    type("{End}{Backspace}{Backspace}{Backspace}{Backspace}{Tab}");
    EXPECT_EQ(picked, QStringList{""});
    EXPECT_THAT(numbers(), ElementsAre("7"));
    click("Номер");
    // The choice closes the circle: the calling form comes to the front and stands on record 2,
    // which is order 12.
    type("12{Tab}{Enter}{Enter}");
    EXPECT_EQ(desktop.front(), &orders);
    EXPECT_EQ(orders.record.recno(), 2);
}

TEST_F(Search, BelongsToItsLastCallerAndNeverMovesAFormThatIsEditing) {
    Documents& orders = open<Documents>(ORD.definition, search::f_ord);
    type("{F3}");
    click("по діапазону дат");
    desktop.bring_forward(orders);
    type("+");
    desktop.bring_forward(*desktop.opened<SeekForm>());
    type("{Enter}");
    // The form opened on the last of its 4 records and is being edited, so the choice must not
    // move it away from the unsaved changes.
    EXPECT_EQ(orders.record.recno(), 4);

    Documents& culls = desktop.open_kind<Documents>(1, BRAK.definition, search::f_brak);
    type("{F3}");
    // The search now belongs to the second form and shows its table, which has no documents,
    // instead of the orders left from before.
    EXPECT_THAT(numbers(), ElementsAre());
    click("По господарству");
    EXPECT_THAT(dialogs.told(), ElementsAre("Вибракування не може бути по господарствах!"));
    culls.close_form();
    // The caller is closed, so there is no form left to lead anywhere, and the next click closes
    // the search.
    click("по даті");
    EXPECT_FALSE(desktop.opened<SeekForm>());
}

TEST_F(Search, ListsShowTheirColumnsInTheirOrder) {
    using namespace search;
    const auto names = [](const SearchList& list) {
        QStringList found;
        for (const SearchColumn& column : list.columns()) found << column.name;
        return found.join(' ');
    };
    EXPECT_EQ(names(f_post), "dat anom nom klich doz sum pktname gospname rainame oblname countrynam rec bull");
    EXPECT_EQ(names(f_zero), "dat pktname gospname rainame oblname countrynam rec sum");
    EXPECT_EQ(names(f_tso), "dat1 dat2 gol1 sum1 gol2 sum2 sum zp kdat countrynam oblname rainame gospname rec");
}

// A wrong field name would show only when its condition is used. So each list is searched with all
// the conditions it supports at once: the period, and the number and the point where the list has
// them.
TEST_F(Search, EveryListNamesFieldsThatItsTableHas) {
    using namespace search;
    for (const auto& [list, table] : std::vector<std::pair<const SearchList*, QString>>{{&f_ord, "ORD"},
                                                                                        {&f_post, "POST"},
                                                                                        {&f_brak, "BRAK"},
                                                                                        {&f_sper, "SPER"},
                                                                                        {&f_nakl, "P_NAKL"},
                                                                                        {&f_nakls, "NAKLS"},
                                                                                        {&f_rf, "RFAKT"},
                                                                                        {&f_prod, "NAKLP"},
                                                                                        {&f_vnakl, "V_NAKL"},
                                                                                        {&f_zero, "P_ZERO"},
                                                                                        {&f_np, "NADPBB"},
                                                                                        {&f_vet, "NAKLV"},
                                                                                        {&f_vetp, "NAKLPV"},
                                                                                        {&f_vetu, "NAKLUV"},
                                                                                        {&f_tso, "TSO"}}) {
        SearchCondition all{.days = DateRange::year(2024)};
        if (list->number) all.number = 1;
        if (list->place != SearchList::Place::none) all.pkt = known::zoria_1;
        EXPECT_NO_THROW(seekproc(tables, *list, TableRef(table), all)) << table.toStdString();
    }
}

using Browse = WindowTest;

TEST_F(Browse, OpensOnARowAndWritesACellAsItIsLeft) {
    open<BrowseForm>(TableRef(FAS), BrowseForm::Access::editable, 3);
    // The grid is opened on row 3. The cell is written when it is left, and here leaving it and
    // closing the form are the same Esc, so the text must not be lost.
    type("{Tab}Соломинки");
    picture("browse");
    type("{Esc}");
    EXPECT_EQ(tables[FAS].at(3)[FAS.fasname], "Соломинки");
    EXPECT_FALSE(desktop.front());
}

TEST_F(Browse, LinesAreShownFromWhatGivesThem) {
    const std::vector<Column> columns{TextField("name", 10), NumberField("sum", 9, 2)};
    open<BrowseForm>("Рядки", columns, 3, [](int line, FieldName column) -> Value {
        if (column == FieldName("name")) return QString("Рядок %1").arg(line);
        return Decimal(line) / 4;
    });
    EXPECT_EQ(grid().row_count(), 3);
    EXPECT_THAT(grid().texts(2), ElementsAre("Рядок 2", "0.50"));
}

TEST_F(Browse, WorkshopsNarrowTheSubdivisionsOnOffer) {
    WorkTable zex("ZEX", {TextField("zex", 2), TextField("zexname", 20)});
    WorkTable podr("PODR", {TextField("zex", 2), TextField("naim", 20)});
    for (const char* code : {"1", "2"}) {
        // Each workshop gets one subdivision with the same code, so a wrong narrowing shows at
        // once in the names.
        zex.append({{"zex", code}, {"zexname", QString("Цех ") + code}});
        podr.append({{"zex", code}, {"naim", QString("Дільниця ") + code}});
    }
    Transaction change(tables);
    for (const WorkTable& each : {zex, podr}) change.store(TableRef(each.name()), each);
    change.commit();

    Pf& pf = open<Pf>(true);
    type("{Down}{Enter}{Enter}");
    picture("pf");
    // Takes all the subdivisions on offer, and with workshop 2 chosen only its own are offered.
    click("Вибрати всі підрозділи");
    EXPECT_THAT(pf.nzex(), ElementsAre("Цех 2"));
    EXPECT_THAT(pf.npodr(), ElementsAre("Дільниця 2"));

    QWidget* chosen = static_cast<QTableView*>(grid(3).widget())->viewport();
    QTest::mousePress(chosen, Qt::LeftButton, {}, {5, 5});
    // Dragging a chosen subdivision back onto the list of offers removes it. The release goes to
    // the widget that was pressed, so the target point is converted to that widget's coordinates.
    QTest::mouseRelease(chosen, Qt::LeftButton, {}, chosen->mapFromGlobal(grid(2).widget()->mapToGlobal(QPoint(9, 9))));
    EXPECT_THAT(pf.npodr(), ElementsAre());
}

}  // namespace
}  // namespace kriostor
