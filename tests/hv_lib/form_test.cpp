#include "foundation/forms/form.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "schema/directories_tables.h"
#include "support/session/window_test.h"

namespace kriostor {
namespace {

class Paged : public Form {
public:
    explicit Paged(Desktop& desktop) : Form(desktop, "Сторінки") {
        const Choices choices = [] { return std::vector<Choice>{{1, "Один"}, {2, "Два"}}; };
        set_body(pages({{"1", column({field("Перше", {first, 9}), drop_down("Список", chosen, choices)})},
                        {"2", column({field("Друге", {second, 9})})}}));
    }

    QString first;
    QString second;
    int chosen = 1;
};

class Lines : public DocumentForm {
public:
    explicit Lines(Desktop& desktop) : DocumentForm(desktop, "Рядки", BULL) {
        set_body({}, {spin("Рік", BULL.god_ocen, 0, 9999), grid(rows, {GridColumn("Ціна", BULL.cena).editable()})});
    }

    std::vector<Row> rows{2, tables[BULL].new_row()};
};

/// Lets the timers run, and deletes what Qt has been asked to.
void let_time_pass(int milliseconds) {
    QTest::qWait(milliseconds);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

/// A box in a frame of its own, a box beside it and a list, as a document has them.
class Framed : public Form {
public:
    explicit Framed(Desktop& desktop) : Form(desktop, "Рамка") {
        set_body(column({group("Замовник", {field("Пункт", {point, 9})}), field("Ціна", {price, 9}),
                         grid(rows, {GridColumn("Код", BULL.bull)})}));
    }

    QString point = "1";
    QString price = "5";
    std::vector<Row> rows;
};

/// A list whose names run longer than their fields, as a farm's point and name do; `wide` has columns enough to
/// scroll sideways in the usual window.
class Listed : public Form {
public:
    Listed(Desktop& desktop, bool wide) : Form(desktop, "Список") {
        std::vector<GridColumn> columns = {
            {"Номер", [](const Row&) { return Value("8367"); }, 6},
            {"Кличка", [](const Row&) { return Value("Оріон"); }, 26},
            {"Порода", [](const Row&) { return Value("Українська червоно-ряба молочна"); }, 25},
        };
        if (wide) {
            for (const char* name : {"Пункт", "Район", "Область", "Країна", "Господарство"}) {
                columns.emplace_back(
                    name, [](const Row&) { return Value("Ферма № 2, Дубіївка"); }, 14);
            }
        }
        rows.assign(3, tables[BULL].new_row());
        set_body(column({grid(rows, columns)}));
    }

    std::vector<Row> rows;
};

/// Bull numbers, talons of which one is a range, a farm shown by a name made of digits, and prices.
class Coded : public Form {
public:
    explicit Coded(Desktop& desktop) : Form(desktop, "Коди") {
        rows = {tables[BULL].new_row(), tables[BULL].new_row()};
        rows[0].set(BULL.nom, "5423").set(BULL.klich, "20001-20050;").set(BULL.por, "14").set(BULL.cena, 12);
        rows[1].set(BULL.nom, "17").set(BULL.klich, "20075").set(BULL.por, "14");
        const Choices farms = [] { return std::vector<Choice>{{"14", "2000"}}; };
        set_body(column({grid(rows, {{"Номер", BULL.nom},
                                     {"Талони", BULL.klich},
                                     GridColumn("Ферма", BULL.por).from_list(farms),
                                     {"Ціна", BULL.cena}})}));
    }

    std::vector<Row> rows;
};

using FormBase = WindowTest;

TEST_F(FormBase, TypingOnAPageTurnedByTheMouseIsStored) {
    Paged& form = open<Paged>();
    type("а");
    form.findChild<QTabWidget*>()->setCurrentIndex(1);
    type("б{Tab}");
    EXPECT_EQ(std::tuple(form.first, form.second), std::tuple("а", "б"));
}

// Only the focused box may look selected, or the clerk sees the focus in two places.
TEST_F(FormBase, OnlyTheFocusedBoxShowsASelection) {
    Framed& form = open<Framed>();
    ASSERT_TRUE(QTest::qWaitForWindowActive(desktop.area()));
    auto* point = static_cast<QLineEdit*>(control("Пункт").widget());
    EXPECT_TRUE(point->hasSelectedText());
    type("{Tab}");
    form.act([&] { form.point = "22"; });
    EXPECT_EQ(point->text(), "22");
    EXPECT_FALSE(point->hasSelectedText());
    EXPECT_TRUE(static_cast<QLineEdit*>(control("Ціна").widget())->hasSelectedText());
    type("{Tab}");
    picture("empty_grid_focused");
}

// A full-screen window has room for every name: none may end in "…", and no list may scroll sideways. In the usual
// window a list too wide for it keeps its fields' widths and scrolls.
TEST_F(FormBase, AWideWindowShowsEveryNameWhole) {
    for (const auto& [wide, width, scrolls] :
         {std::tuple(false, 1360, false), std::tuple(true, 1360, false), std::tuple(true, 900, true)}) {
        SCOPED_TRACE(testing::Message() << wide << " " << width);
        Listed& form = open<Listed>(wide);
        form.parentWidget()->resize(width, 500);
        QApplication::processEvents();
        auto* view = static_cast<QTableView*>(grid().widget());
        if (!scrolls) {
            for (int column = 0; column < view->model()->columnCount(); ++column) {
                const QString text = view->model()->index(0, column).data().toString();
                EXPECT_GE(view->columnWidth(column), view->fontMetrics().horizontalAdvance(text) + 8)
                    << text.toStdString();
            }
        }
        EXPECT_EQ(view->horizontalScrollBar()->maximum() > 0, scrolls);
        picture(QString("names_whole_%1_%2").arg(wide).arg(width));
        // Rows enough for a vertical scroll bar take width from the columns.
        form.act([&] { form.rows.resize(40, form.rows.front()); });
        QApplication::processEvents();
        EXPECT_TRUE(view->verticalScrollBar()->isVisible());
        EXPECT_EQ(view->horizontalScrollBar()->maximum() > 0, scrolls);
        form.close_form();
    }
}

// Codes align right as numbers do, but a column is aligned as one: a mixed column or a name from a list stays left.
TEST_F(FormBase, ACodeColumnAlignsRightAndAMixedOneLeft) {
    open<Coded>();
    const auto* model = static_cast<QTableView*>(grid().widget())->model();
    for (const auto& [column, right] :
         {std::pair(0, true), std::pair(1, false), std::pair(2, false), std::pair(3, true)}) {
        for (int row : {0, 1}) {
            const auto shown = Qt::Alignment(model->index(row, column).data(Qt::TextAlignmentRole).toInt());
            EXPECT_EQ(bool(shown & Qt::AlignRight), right) << column << " " << row;
        }
    }
}

TEST_F(FormBase, TheWheelChangesOnlyTheFocusedList) {
    Paged& form = open<Paged>();
    const auto turn_wheel = [&] {
        QWheelEvent down({5, 5}, {}, {}, {0, -120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(control("Список").widget(), &down);
        return form.chosen;
    };
    EXPECT_EQ(turn_wheel(), 1);
    type("{Tab}");
    EXPECT_EQ(turn_wheel(), 2);
}

TEST_F(FormBase, TypingThatIsUndoneOrLosesItsRowGoesNowhere) {
    add(BULL, {{BULL.god_ocen, 2020}});
    Lines& form = open<Lines>();
    ASSERT_TRUE(QTest::qWaitForWindowActive(desktop.area()));
    type("+1999{Esc}");
    EXPECT_EQ(form.record[BULL.god_ocen], 2020);
    EXPECT_EQ(text_of("Рік"), "2020");

    type("+{Tab}{Down}7");
    form.act([&] { form.rows.pop_back(); });
    type("{Tab}");
    EXPECT_EQ(form.rows.front()[BULL.cena], 0);
}

TEST_F(FormBase, AFormClosedUnderItsOwnDialogLivesUntilTheEventEnds) {
    const QPointer<Paged> form = &open<Paged>();
    answer<FmBlank>([&](FmBlank& dialog) {
        form->close_form();
        let_time_pass(60);
        ASSERT_TRUE(form);
        dialog.close_form();
    });
    form->act([&] { vib_napr(desktop); });
    let_time_pass(60);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.isNull(); }));
}

TEST_F(FormBase, AWindowOpenedByADialogOutlivesIt) {
    QPointer<Paged> opened;
    QPointer<QWidget> dialog_frame;
    answer<FmBlank>([&](FmBlank& dialog) {
        dialog_frame = dialog.window();
        opened = &open<Paged>();
        dialog.accept();
    });
    vib_napr(desktop);
    delete dialog_frame;
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->isVisible());
    EXPECT_EQ(desktop.front(), opened);
}

}  // namespace
}  // namespace kriostor
