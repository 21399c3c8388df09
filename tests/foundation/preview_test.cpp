#include <QLabel>
#include <QMdiSubWindow>
#include <QToolButton>

#include "support/session/window_test.h"

namespace kriostor {
namespace {

using testing::ElementsAre;

class Preview : public WindowTest {
protected:
    /// A list of `count` rows on an A4 sheet.
    Report list(bool landscape, int count = 3) {
        QFile file(tree.drives() + (landscape ? "/WIDE.json" : "/TALL.json"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QString(R"({"title": "Залишки сперми", "landscape": %1,
                               "columns": [{"head": "Номер", "value": "nom"}]})")
                       .arg(landscape ? "true" : "false")
                       .toUtf8());
        Report report{file.fileName(), WorkTable("LIST", {TextField("nom", 10)})};
        for (int i = 0; i < count; ++i) report.rows.append({{"nom", QString::number(4701 + i)}});
        return report;
    }

    PreviewForm& preview() { return dynamic_cast<PreviewForm&>(*desktop.front()); }
    /// The page and the zoom, as the tool row shows them.
    static QString shown(const PreviewForm& form) {
        QStringList texts;
        for (const QLabel* label : form.findChildren<QLabel*>()) texts << label->text();
        return texts.join(' ');
    }
    /// The form's place in the room of the child windows, whether it is one of them or a window of its own.
    QRect place_of(const PreviewForm& form) {
        return {desktop.area()->mapFromGlobal(form.mapToGlobal(QPoint())), form.size()};
    }
    QStringList tools() {
        QStringList texts;
        for (const QToolButton* tool : preview().findChildren<QToolButton*>()) {
            if (tool->defaultAction()) texts << tool->text();
        }
        return texts;
    }
};

TEST_F(Preview, OpensAtOnePlaceAndZoomWhicheverRoadOpenedIt) {
    for (const bool landscape : {false, true}) {
        desktop.preview(list(landscape));
        const QString inside = shown(preview());
        const QRect place = place_of(preview());
        const QRect frame = preview().parentWidget()->geometry();
        picture(landscape ? "preview_landscape" : "preview");
        preview().close_form();
        // Over a modal form a preview is a window of its own.
        answer<PreviewForm>([&](PreviewForm& over) {
            EXPECT_EQ(shown(over), inside);
            EXPECT_EQ(place_of(over), place);
            over.close_form();
        });
        desktop.preview_and_wait(list(landscape));

        // At the top left, as high as the room; a landscape page as wide as the room and not reduced.
        const QSize room = desktop.area()->size();
        EXPECT_EQ(frame, QRect({0, 0}, landscape ? room : QSize(qRound(1.2 * room.height()), room.height())));
        if (landscape) {
            EXPECT_GE(inside.section(' ', -1).chopped(1).toInt(), 100) << inside.toStdString();
        }
    }
}

TEST_F(Preview, StandsInTheRoomAgainWhenTheRoomShrinksAfterItOpened) {
    // As at the start, when the toolbar takes its height after the first list has been placed.
    desktop.preview(list(false));
    QWidget& main = *desktop.area()->window();
    main.resize(main.width(), main.height() - 100);
    QApplication::processEvents();
    const QSize room = desktop.area()->size();
    EXPECT_EQ(preview().parentWidget()->geometry(), QRect({0, 0}, QSize(qRound(1.2 * room.height()), room.height())));
}

TEST_F(Preview, EveryToolShowsItsKeyAndIsReachedByTabAndByTheKey) {
    desktop.preview(list(false, 200));
    EXPECT_THAT(tools(), ElementsAre("Друк\nF2", "Вибір\nF3", "PDF\nF4", "Home", "PgUp", "PgDn", "End", "−", "+",
                                     "За шириною\nF7", "Уся сторінка\nF8"));
    ASSERT_TRUE(preview().printout().page_count() > 1);

    // Tab from the pages: the print tools, then PDF, which Enter presses.
    const QString name = QString("Залишки сперми %1.pdf").arg(session.today().toString("dd.MM.yyyy"));
    dialogs.paths = {RecordedDialogs::as_proposed};
    type("{Tab}");
    EXPECT_EQ(qobject_cast<QToolButton*>(preview().focusWidget())->text(), "Друк\nF2");
    picture("preview_tools");
    type("{Tab}{Tab}{Enter}");
    EXPECT_EQ(dialogs.proposed, tree.host.host_path("DOC\\" + name));
    EXPECT_TRUE(QFile::exists(tree.host.host_path("DOC\\" + name)));
    EXPECT_TRUE(dialogs.notices.join('\n').contains(name)) << dialogs.notices.join('\n').toStdString();

    // The keys act wherever the focus is; the same name again is asked about.
    type("{PgDown}{F8}");
    EXPECT_THAT(shown(preview()).toStdString(), testing::StartsWith("2 з"));
    dialogs.paths = {RecordedDialogs::as_proposed};
    dialogs.answers = {false};
    type("{F4}");
    EXPECT_TRUE(dialogs.told().join('\n').contains("уже існує"));
    type("{Esc}");
    EXPECT_EQ(desktop.front(), nullptr);
}

}  // namespace
}  // namespace kriostor
