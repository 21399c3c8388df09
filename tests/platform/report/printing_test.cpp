/*
 * Builds printouts from JSON layouts over made-up sales rows and checks them as plain text, as PDF
 * text read back by pdftotext, and as page drawings. The fixture writes a layout into a temporary
 * folder, puts its path into a copy of the report and constructs a Printout, which may finish its
 * pages later, when they are asked for. So the order of calls matters in several tests: what is
 * read before the pages are counted differs from what is read after. The tests of long tables also
 * change the global layout::rows_set_at_once around a layout and put it back, because the other
 * tests share it. Saving and preview run against fake dialogs that record what they were told.
 */
#include "platform/report/forms/printing.h"

#include <QBuffer>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <numeric>

#include "platform/report/block.h"
#include "platform/report/pages.h"
#include "platform/text/error.h"
#include "support/printers.h"

namespace kriostor {
namespace {

using testing::HasSubstr;
using testing::Not;

/// Says yes, names one file, and remembers what it was told.
struct AgreeableUser : Dialogs {
    // The comma appends the text and then yields true. Messages pile up in one string without a
    // separator, so a test that cares only about later ones clears it first.
    bool show(const Message& message) override { return told += message.text, true; }
    void notice(const QString&) override {}
    void progress(const QString&, qint64, qint64) override {}
    QString file_to_open(const QString&, const QString&) override { return {}; }
    // Returns the prepared path whatever was suggested, and keeps the suggestion so that a test
    // can check it. The path is empty until a test sets it.
    QString file_to_save(const QString&, const QString& suggested, const QString&) override {
        proposed = suggested;
        return file;
    }
    QString folder(const QString&, const QString&) override { return {}; }
    void open_outside(const QString&) override {}

    QString told;
    QString file;
    QString proposed;
};

/// Says no to every question.
struct WaryUser : AgreeableUser {
    // A message with nothing but an OK button is still confirmed; any other set of buttons gets
    // false. The text is recorded either way, so a test can see what was asked.
    bool show(const Message& message) override { return told += message.text, message.buttons == Buttons::ok; }
};

// Draws two rings around the centre of a white square and returns them as BMP bytes. The outer
// ring has radius 140 and a pen 5 wide, so it reaches 142.5 from the centre and stays inside the
// 150 available.
QByteArray seal() {
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(QColor(90, 110, 220), 5));
    for (const int radius : {140, 95}) painter.drawEllipse(QPoint(150, 150), radius, radius);
    QBuffer file;
    image.save(&file, "BMP");
    return file.data();
}

/// Row i, from 1, has i doses at 45.50. A farm has four rows, and a district five farms.
Report sales(int count) {
    Report report;
    report.rows = WorkTable("SALES", {TextField("rainame", 20), TextField("gospname", 40), TextField("klich", 20),
                                      TextField("nom", 10), TextField("porname", 30), DateField("dat"),
                                      WholeField("doz", 7), NumberField("cena", 8, 2), FlagField("ocen")});
    // The index counts from 0 while doses and numbers count from 1. Index 4 gives farm «Нива-2»,
    // bull Ясень, number 4705, 3 March and 5 doses. The flag ocen is set for even indexes, that is
    // for odd doses. Many expected texts below are worked out from this pattern, so a change here
    // moves them all.
    for (int i = 0; i < count; ++i) {
        // Only three district names exist, so they come round again after sixty rows. Rows of one
        // name are then no longer adjacent, and the tests count such a later stretch as a district
        // of its own: 1400 rows make seventy.
        report.rows.append({{"rainame", QStringList{"Бориспільський", "Обухівський", "Фастівський"}[i / 20 % 3]},
                            {"gospname", QString("ТОВ «Нива-%1»").arg(i / 4 + 1)},
                            {"klich", QStringList{"Грім", "Ясень", "Едельвейс Ет Ред"}[i % 3]},
                            {"nom", QString::number(4701 + i)},
                            {"porname", i % 2 ? "Голштинська" : "Українська чорно-ряба молочна"},
                            {"dat", QDate(2024, 3, 1).addDays(i / 2)},
                            {"doz", i + 1},
                            {"cena", 45.5_d},
                            {"ocen", i % 2 == 0}});
    }
    // The variable nakl has two blanks before its 17, yet formulas and file names below are
    // expected to read it as 17.
    report.variables = {{"pddat", QDate(2024, 3, 12)},
                        {"pctitle", "за березень 2024р."},
                        {"firm", "ПрАТ «Племсервіс»"},
                        {"requisites", "ЄДРПОУ 00123456, р/р UA213223130000026007233566001 в АТ «Банк», м. Київ"},
                        {"keeper", "Коваль О. П."},
                        {"nakl", "  17"},
                        {"dog_nom", "12/24"},
                        {"seal", seal()}};
    return report;
}

// GoogleTest makes a new fixture object for each test, so layouts written by one test cannot be
// picked up by another.
class Printing : public testing::Test {
protected:
    // Returns the full path of the layout. The local QFile is closed, and so flushed, as the
    // function returns, which lets the caller read the layout at once. Writing under a name used
    // before replaces that layout.
    QString write(const QString& name, const QString& json) {
        QFile file(folder.filePath(name + ".json"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json.toUtf8());
        return file.fileName();
    }

    // The report is taken by value, so setting its layout leaves the caller's copy alone. Each
    // call writes over the same TEST.json. The function mc here only appends a word to its first
    // argument, which makes its result predictable: 1419.6 becomes "1419.6 словами".
    Printout printed(const QString& json, Report report) {
        report.layout = write("TEST", json);
        return Printout(report, {{"mc", [](const auto& values) { return values[0].to_text() + " словами"; }}});
    }

    // Drops the foot of a printout of one page so that expected texts need not repeat it. The feet
    // of longer printouts stay, since they name another number of pages.
    std::string text_of(const QString& json, const Report& report) {
        return printed(json, report).plain_text().remove("Сторінка 1 з 1\n").toStdString();
    }

    // Takes an example layout out of the documentation, counted from 0. Section 0 of the split is
    // the prose before the first fence, hence index + 1; the second split cuts at the closing
    // fence. The order of the examples thus matters to the tests: 0 is used as the plain list, 1
    // as the grouped list and 2 as the invoices. An index past the last example gives an empty
    // string.
    static QString documented(int index) {
        QFile file(DOCS_FOLDER "/layouts.md");
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString(file.readAll()).section("```json", index + 1, index + 1).section("```", 0, 0);
    }

    /// The pages as an outside reader finds them in the PDF, with single blanks.
    QStringList pdf_pages(const Printout& printout) {
        // The same out.pdf is written on every call and read back before returning. The program
        // pdftotext has to be on the path; its option -layout keeps the cells of a row on one
        // line, and "-" sends the text to standard output. It ends each page with a form feed, so
        // the empty part after the last one is skipped. Line breaks are kept, only blanks and tabs
        // are merged.
        printout.save_pdf(folder.filePath("out.pdf"));
        QProcess reader;
        reader.start("pdftotext", {"-layout", folder.filePath("out.pdf"), "-"});
        EXPECT_TRUE(reader.waitForFinished());
        return QString(reader.readAll()).replace(QRegularExpression("[ \t]+"), " ").split('\f', Qt::SkipEmptyParts);
    }

    // Holds the layouts, PDFs and saved lists of one test, and is deleted together with the
    // fixture.
    QTemporaryDir folder;
};

TEST_F(Printing, PdfOfAGroupedListHasEveryRowSubtotalAndPageNumber) {
    const Printout printout = printed(documented(1), sales(60));
    const QStringList pages = pdf_pages(printout);
    // More than two pages, so that the loop also checks a page that is neither first nor last.
    ASSERT_GT(pages.size(), 2);
    ASSERT_EQ(pages.size(), printout.page_count());
    for (int i = 0; i < pages.size(); ++i) {
        EXPECT_TRUE(pages[i].contains(QString("Сторінка %1 з %2").arg(i + 1).arg(pages.size())));
        EXPECT_TRUE(pages[i].contains("кличка і номер"));
    }
    const std::string all = pages.join("").toStdString();
    for (int i = 0; i < 60; ++i) EXPECT_THAT(all, HasSubstr(" " + std::to_string(4701 + i) + " "));
    // The first farm has 1 + 2 + 3 + 4 = 10 doses, of which 1 + 3 = 4 are in rows with ocen set.
    // At 45.50 they cost 455.00, and 10 of all 1830 doses is 0.5 percent.
    EXPECT_THAT(all, HasSubstr("Разом по господарству 10 4 45.50 455.00 0.5"));
    // The first district has the doses 1 to 20, 210 in all, and its odd ones add up to 100. 210 at
    // 45.50 is 9 555.00, and 210 of 1830 is 11.5 percent.
    EXPECT_THAT(all, HasSubstr("Разом по району 210 100 45.50 9 555.00 11.5"));
    EXPECT_THAT(all, HasSubstr("Всього, господарств: 15 1830 900 45.50 83 265.00 100.0"));
}

TEST_F(Printing, TheFirstPageIsLaidOutAloneAsItIsInTheWhole) {
    const struct {
        QString layout;
        int rows;
        bool lacks_foot;  ///< the foot tells the number of pages, which is not known yet
    } cases[] = {
        {documented(1), 60, false},
        {documented(1), 700, true},
        {documented(2), 1200, false},  // each invoice on its own pages, so the first is whole
        {R"({"details": false, "page_foot": [], "columns": [{"head": "Хто"}, {"value": "doz", "total": true}],
             "groups": [{"by": "gospname", "total": "{gospname}"}]})",
         2000, false},
    };
    // The first page has to be read before plain_text(), which completes the layout: afterwards
    // first_page() would already have the foot with the number of pages. Hence is_whole() is
    // checked twice, first expecting true only for the report of 60 rows, then true for all.
    for (const auto& [layout, rows, lacks_foot] : cases) {
        const Printout printout = printed(layout, sales(rows));
        EXPECT_EQ(printout.is_whole(), rows < 100) << rows;
        const QString first = printout.first_page().plain;
        const QString whole_first = printout.plain_text().section('\f', 0, 0);
        EXPECT_TRUE(printout.is_whole());
        // The foot that the first page could not have yet is put back by hand, with the count
        // known by now. The other cases either are complete from the start, number each invoice by
        // itself, or have no foot.
        const QString foot = lacks_foot ? QString("\nСторінка 1 з %1").arg(printout.page_count()) : QString();
        EXPECT_EQ(whole_first, first + foot + '\n') << rows;
        EXPECT_EQ(printout.first_page().plain + '\n', whole_first);
    }
}

TEST_F(Printing, DocumentsOnPagesOfTheirOwnAreLaidOutAgainAsTheyWereAlone) {
    // Tall rows give each district's twenty rows more than a page, and seventy districts more pages than are kept.
    const QString layout = R"({"each": "rainame", "size": 30, "title": "{rainame}",
                               "columns": [{"value": "nom"}, {"value": "doz", "total": true}]})";
    const Report all = sales(1400);
    const Printout printout = printed(layout, all);
    const QStringList pages = printout.plain_text().split('\f');
    // Shows that this printout took the path under test, where pages are kept by document;
    // otherwise the comparisons below would pass without proving anything about it.
    ASSERT_TRUE(printout.pages().documents);
    ASSERT_EQ(pages.size(), printout.page_count());
    // Goes from the last page to the first, so a page cannot lean on the one before it having just
    // been laid out.
    for (int page = printout.page_count(); page-- > 0;) {
        EXPECT_EQ(printout.pages().drawing(page).plain + '\n', pages[page]) << page;
    }
    // The first two documents, one from the middle and the last. Document 36 is made of the rows
    // with indexes 720 to 739. The report is begun with sales(0), which has the columns and
    // variables but no rows.
    for (const int document : {0, 1, 36, 69}) {
        Report alone = sales(0);
        for (int i = document * 20; i < document * 20 + 20; ++i) alone.rows.append_copy(all.rows.rows[i]);
        const Printout own = printed(layout, alone);
        ASSERT_GT(own.page_count(), 1);
        // The seventy documents must have equally many pages for the slices below to fall on
        // document borders. With two pages each, document 36 would be pages 72 and 73.
        ASSERT_EQ(pages.size(), 70 * own.page_count());
        EXPECT_EQ(QStringList(pages.mid(document * own.page_count(), own.page_count())).join('\f') + '\f',
                  own.plain_text() + '\f')
            << document;
    }
    const QStringList read = pdf_pages(printout);
    ASSERT_EQ(read.size(), pages.size());
    const qsizetype each = pages.size() / 70;
    // Both places in the pattern take the same number: the last page of the whole PDF is the last
    // page of its document, and pages are numbered within the document.
    EXPECT_THAT(read.back().toStdString(), HasSubstr(QString("Сторінка %1 з %1").arg(each).toStdString()));
    EXPECT_THAT(read.back().toStdString(), HasSubstr(QString::number(4701 + 1399).toStdString()));

    // A PDF written before the pages are counted lays out each document once, as it writes it.
    int calls = 0;
    // Resets the counter, runs the work and returns the calls made meanwhile, in that order. The
    // reset matters because both printouts below share one counter.
    const auto calls_of = [&](const std::function<void()>& work) { return calls = 0, work(), calls; };
    Report counted = all;
    // The title now passes through a function that returns its argument unchanged, so the pages
    // must still read as before while each evaluation of the title is counted.
    counted.layout = write("COUNTED", QString(layout).replace("{rainame}", "{counted(rainame)}"));
    const ReportFunctions counter{{"counted", [&](const auto& values) { return ++calls, values[0]; }}};
    const Printout counted_first(counted, counter);
    const Printout written_first(counted, counter);
    // Counting the pages is one full pass. The PDF of that printout then has to lay documents out
    // again, so its calls are above zero. A PDF written first costs exactly one pass, and leaves
    // the number of pages known, so that asking for it costs nothing.
    const int one_pass = calls_of([&] { counted_first.page_count(); });
    EXPECT_GT(calls_of([&] { EXPECT_EQ(pdf_pages(counted_first), read); }), 0);
    EXPECT_EQ(calls_of([&] { EXPECT_EQ(pdf_pages(written_first), read); }), one_pass);
    EXPECT_EQ(calls_of([&] { EXPECT_EQ(written_first.page_count(), pages.size()); }), 0);
}

/// Every text, line and picture of a page with its place, to tell two pages apart however slightly they differ.
std::string described(const layout::Drawing& drawing) {
    QString all;
    // Seventeen significant digits are enough to tell any two different doubles apart, so even the
    // smallest shift of a text shows up as a difference.
    const auto point = [](double x) { return QString::number(x, 'g', 17) + ' '; };
    for (const layout::Run& run : drawing.runs) {
        all += point(run.start.x()) + point(run.start.y()) + point(run.width) + point(run.style.size) +
               QString("%1%2%3%4%5%6 ")
                   .arg(run.style.bold)
                   .arg(run.style.italic)
                   .arg(run.style.serif)
                   .arg(run.style.grey)
                   .arg(int(run.style.align))
                   .arg(run.upwards) +
               run.text + '\n';
    }
    for (const layout::Shape& shape : drawing.shapes) {
        all += point(shape.rect.x()) + point(shape.rect.y()) + point(shape.rect.width()) + point(shape.rect.height()) +
               QString::number(int(shape.ink)) + '\n';
    }
    for (const layout::Picture& picture : drawing.pictures) all += point(picture.rect.y()) + '\n';
    return (all + drawing.plain).toStdString();
}

/// Lays the report out whole, and again with its long tables making their rows anew from `kept` rows on, and compares
/// every page, read in reverse and in strides. The report's rows are all of the sales.
void expect_remade_alike(const std::function<Printout(const QString&, const Report&)>& print, const QString& layout,
                         const Report& report, size_t kept = 0) {
    // With the greatest possible threshold no table counts as long, which gives the pages to
    // compare against. They are described before the threshold changes, as page_count() may still
    // be laying pages out.
    const size_t usual = std::exchange(layout::rows_set_at_once, std::numeric_limits<size_t>::max());
    const Printout whole = print(layout, report);
    std::vector<std::string> pages;
    for (int page = 0; page < whole.page_count(); ++page) pages.push_back(described(whole.pages().drawing(page)));
    layout::rows_set_at_once = kept;
    Report given = report;
    const Printout remade = print(layout, given);
    // Called for its effect: the layout has to be finished while the threshold is still `kept`.
    // The threshold is put back right after, ahead of the ASSERT lines, because a failing ASSERT
    // leaves the function at once and would pass the changed value on to later tests.
    remade.pages();
    layout::rows_set_at_once = usual;
    // The printout has its own rows: what becomes of the caller's after it is laid out does not reach its pages.
    for (Row& row : given.rows.rows) row.set("doz", -1);
    given = {};
    // The source shows that the rows really are made anew in one printout and not in the other.
    // Without this check the comparison could be between two layouts made in the same way.
    ASSERT_TRUE(remade.pages().source);
    ASSERT_FALSE(whole.pages().source);
    ASSERT_EQ(remade.page_count(), int(pages.size()));
    // A page holds its rows as runs of a table, not one by one.
    for (const layout::Sheet& sheet : remade.pages().sheets) EXPECT_LT(sheet.strips.size(), 12u);
    // Filling from the back puts the last page first, so this part covers every page in reverse.
    // The strides are 7, 23 and 39: with ten pages, the first visits 0, 7, 4, 1, 8 and so on. A
    // stride that shares a factor with the number of pages repeats some and leaves out others,
    // which the reverse part makes up for.
    std::vector<int> order(pages.size());
    std::iota(order.rbegin(), order.rend(), 0);
    for (int step = 7; step < 40; step += 16) {
        for (int i = 0; i < std::ssize(pages); ++i) order.push_back(i * step % std::ssize(pages));
    }
    for (const int page : order) EXPECT_EQ(described(remade.pages().drawing(page)), pages[page]) << page;
}

TEST_F(Printing, LongTablesMakeTheirRowsAgainJustAsTheyWereLaidOut) {
    const QString groups_and_notes = R"j({"title": "Реалізація", "size": 8,
        "note": "{if(doz == 150 or doz == 1377, porname)}", "after": {"sign": "Комірник", "name": "{keeper}"},
        "columns": [{"head": "Дата", "value": "dat", "repeat": false}, {"head": "Бугай", "text": "{klich} {nom}"},
                    {"head": "Доз", "value": "doz", "total": true}, {"head": "Наростом", "value": "running(doz)"},
                    {"head": "Частка", "value": "percent(doz, sum(doz))"}],
        "groups": [{"by": "rainame", "head": "{rainame}", "total": "Разом по району", "new_page": "doz > 900"},
                   {"by": "gospname", "head": "{gospname}", "first_rows": [{"label": "з {first(dat)}"}],
                    "total": "{gospname}: {count()}"}]})j";
    // Of the 1400 rows only the last ten, with doses 1391 to 1400, are shown themselves; the other
    // farms appear by their totals alone.
    const QString totals_alone = R"j({"details": "doz > 1390", "page_foot": [], "columns": [{"head": "Хто"},
        {"head": "Доз", "value": "doz", "total": true}], "groups": [{"by": "gospname", "total": "{gospname}"}]})j";
    // A table set beside a text is one strip, parted between pages; a row taller than a page is parted too, and the
    // table holds to the line below it.
    const QString side_by_side = R"j({"body": {"row": [{"columns": [{"value": "nom"}, {"value": "doz"}]},
        {"text": "Поруч", "width": "fit"}]}})j";
    const QString tied_and_tall = R"j({"size": 7, "body": [{"columns": [{"value": "nom"},
        {"text": "{if(doz == 150, list(nom))}", "width": 0.2, "size": 14}], "keep_next": true}, "Кінець"]})j";
    // The comparing function stands outside the fixture and cannot reach its protected printed(),
    // so it is handed this lambda.
    const auto print = [this](const QString& layout, const Report& report) { return printed(layout, report); };
    for (const QString& layout : {documented(1), groups_and_notes, totals_alone, side_by_side, tied_and_tall}) {
        expect_remade_alike(print, layout, sales(1400));
    }
}

TEST_F(Printing, LongTablesMakeAgainRowsThatReadTheirPlacePagesAndOtherRows) {
    Report report = sales(2100);
    // Makes districts far longer than a page: two of 1000 rows and a third of 100.
    for (int i = 0; i < 2100; ++i) report.rows.rows[i].set("rainame", QString("Район %1").arg(i / 1000 + 1));
    WorkTable& paid = report.more_tables.emplace_back(
        "PAID", std::vector<Column>{TextField("gospname", 40), NumberField("kt", 10, 2)});
    // The middle amount is zero, so that the condition "kt" in a layout has a row to leave out.
    for (const int amount : {10, 0, 5}) paid.append({{"gospname", "ТОВ «Нива-2»"}, {"kt", amount}});
    // Gives each row the number of the next one, by its place in the table: place 0 gives 4702,
    // and the last place, 2099, gives an empty value. A row made again must therefore be asked for
    // under its own place. The lambda holds its own copy of the rows.
    report.computed = {{TextField("sused", 10), [rows = report.rows](int line) {
                            return line + 1 < std::ssize(rows.rows) ? rows.rows[line + 1]["nom"] : Value();
                        }}};
    // Seventy districts on pages of their own, more pages than are kept, so that they are laid out again.
    const Report documents = sales(1400);
    QString wide;
    // These sixty-two columns and the two added in the layout make sixty-four, the last being the
    // one that blanks repeated values. Each piece ends in a comma, so another column has to
    // follow.
    for (int i = 0; i < 62; ++i) wide += QString(R"({"value": "%1"},)").arg(i % 2 ? "doz" : "klich");
    // The field kept is the threshold handed to the comparison. In the case with 1999, the filter
    // leaves 1050 of the 2100 rows and min_rows pads the table to 2300. The reports are held by
    // reference and have to outlive the cases.
    const struct {
        QString layout;
        size_t kept;
        const Report& report;
    } cases[] = {
        {R"j({"size": 7, "columns": [{"head": "№", "value": "row()"}, {"value": "row_in_group()"},
              {"value": "group()"}, {"head": "Стор.", "text": "{page()} з {pages()}"},
              {"head": "Доз", "value": "doz", "total": true}, {"value": "running(doz)", "repeat": false},
              {"value": "sused"}, {"value": "doz + sum(paid.kt)"}],
              "groups": [{"by": "rainame", "head": "{rainame}, стор. {page()}", "total": "{rainame}: {count()}"},
                         {"by": "gospname", "head": "{group()}. {gospname} ({count()})", "new_page": "group() > 500",
                          "total": "{gospname}: {row()} {running(doz)}"}]})j",
         0, report},
        {R"j({"where": "not ocen", "min_rows": 2300, "columns": [{"value": "row()"}, {"value": "sused"},
              {"value": "klich", "repeat": false}, {"value": "doz", "total": "max(doz)"}]})j",
         1999, report},
        {R"({"size": 4, "landscape": true, "columns": [)" + wide +
             R"({"value": "nom"}, {"value": "porname", "repeat": false}], "groups": [{"by": "rainame", "total": "Разом"}]})",
         1, report},
        {R"j({"each": "rainame", "page_each": true, "title": "{rainame}", "size": 30,
              "columns": [{"value": "row()"}, {"value": "nom"}, {"value": "running(doz)"}, {"text": "{page()}/{pages()}"},
                          {"value": "doz", "total": true}]})j",
         0, documents},
        // Two tables one after the other, the second over a further table, reading the report's rows as well.
        {R"j({"body": [{"columns": [{"value": "nom"}, {"value": "doz", "total": true}], "where": "doz > 1000"},
                       {"from": "paid", "where": "kt", "columns": [{"value": "gospname"}, {"value": "running(kt)"},
                        {"value": "row()"}, {"value": "sum(doz) + kt"}, {"text": "{first(klich)} {page()}"}]}]})j",
         0, report},
    };
    const auto print = [this](const QString& layout, const Report& report) { return printed(layout, report); };
    for (const auto& [layout, kept, rows] : cases) {
        SCOPED_TRACE(layout.left(60).toStdString());
        expect_remade_alike(print, layout, rows, kept);
    }
    EXPECT_TRUE(printed(cases[3].layout, documents).pages().documents);

    // A PDF written as the pages are laid out, and one written after they were counted, read as the whole.
    const size_t usual = std::exchange(layout::rows_set_at_once, std::numeric_limits<size_t>::max());
    const QStringList whole = pdf_pages(printed(cases[0].layout, report));
    // Stays at 0 until both PDFs are read, because a printout may lay its pages out only while the
    // PDF is being written. The checks up to the restoring line are EXPECTs, so a failure does not
    // skip it.
    layout::rows_set_at_once = 0;
    const Printout streamed = printed(cases[0].layout, report);
    const Printout counted = printed(cases[0].layout, report);
    // Called for its effect: it counts the pages of one printout before its PDF is written, while
    // the other goes straight to the PDF.
    counted.page_count();
    EXPECT_EQ(pdf_pages(streamed), whole);
    EXPECT_EQ(pdf_pages(counted), whole);
    EXPECT_TRUE(streamed.pages().source);
    layout::rows_set_at_once = usual;
}

TEST_F(Printing, LongTablesPartedAtEveryPlaceOfThePageComeOutAsTheWholeLayout) {
    const auto print = [this](const QString& layout, const Report& report) { return printed(layout, report); };
    const QString columns = R"j([{"head": "№", "value": "row()"}, {"head": "Бугай", "text": "{klich} {nom}"},
        {"head": "Доз", "value": "doz", "total": true}])j";
    // Large print, so that a page holds few rows and one more row of the report moves every page end by one.
    const QString layouts[] = {
        // The last row is a group's total, and the lines below hold to it.
        R"j({"size": 16, "total": false, "columns": )j" + columns +
            R"j(, "groups": [{"by": "gospname", "head": "{gospname}", "total": "Разом {gospname}"}],
            "after": [{"sign": "Комірник"}]})j",
        // A text that holds to the rows below, a table kept whole, and one after it that holds to its lines.
        QString(R"j({"size": 16, "body": [{"columns": %1, "where": "doz > 300 and doz < 305"},
            {"text": "Перед", "keep_next": true}, {"columns": %1, "heads": false},
            {"columns": %1, "where": "doz < 8", "keep": true}, {"text": "Після", "keep_next": true}, "Кінець"]})j")
            .arg(columns),
        // Rows taller than a page first and last in the run, and last of all.
        R"j({"size": 7, "total": false, "columns": [{"value": "nom"},
            {"text": "{if(doz == 1 or doz >= count() - 1, list(nom))}", "width": 0.2, "size": 14}]})j",
        R"j({"size": 16, "each": "rainame", "page_each": true, "heads": false, "columns": )j" + columns + "}",
        R"j({"size": 16, "each": "rainame", "page_head": "Рядків {count()}, доз {sum(doz)}", "columns": )j" + columns +
            R"j(, "groups": [{"by": "gospname", "head": "{gospname}"}]})j",
        R"j({"size": 16, "columns": [{"value": "klich", "repeat": false}, {"value": "porname", "width": 0.1}]})j",
    };
    for (const QString& layout : layouts) {
        SCOPED_TRACE(layout.left(80).toStdString());
        // Twenty report lengths in a row take the last district through every size from 1 to 20:
        // it has 10 rows at 310, all 20 at 320, and begins again with 1 at 321.
        for (int count = 310; count < 330; ++count) expect_remade_alike(print, layout, sales(count));
    }
    // A table over all the rows, without heads, starts at every place of its page below a text tied to it.
    for (int above = 0; above < 20; ++above) {
        // The first table shows as many rows as `above` says, so each step moves the tied text and
        // the second table down by one row. At 0 no row passes the filter.
        const QString shifted = QString(R"j({"size": 16, "body": [{"columns": %1, "where": "doz <= %2"},
            {"text": "Перед", "keep_next": true}, {"columns": %1, "heads": false, "total": false}]})j")
                                    .arg(columns)
                                    .arg(above);
        expect_remade_alike(print, shifted, sales(310));
    }
    // Lengths just below, at and just above the threshold of 2000. The comparison asserts in all
    // three cases that the rows are made anew.
    for (const int count : {1999, 2000, 2001}) expect_remade_alike(print, documented(1), sales(count), 2000);
}

TEST_F(Printing, PlainListWithAndWithoutRows) {
    // Doses 1 and 2 at 45.50 give 45.50 and 91.00, together 136.50. The price column has no total,
    // so its cell stays blank between the two sums.
    EXPECT_EQ(text_of(documented(0), sales(2)), "Залишки сперми\nстаном на 12/03/2024\n"
                                                "№ з/п | Кличка бугая | Номер | Порода | Доз | Ціна, грн | Сума, грн\n"
                                                "1 | Грім | 4701 | Українська чорно-ряба молочна | 1 | 45.50 | 45.50\n"
                                                "2 | Ясень | 4702 | Голштинська | 2 | 45.50 | 91.00\n"
                                                "Всього | 3 |  | 136.50\nЗавідувач сховища | Коваль О. П.\n");
    // A list without rows still prints its total line, with zeros.
    EXPECT_THAT(text_of(documented(0), sales(0)), HasSubstr("Всього | 0 |  | 0.00"));
}

TEST_F(Printing, EachInvoiceHasItsOwnPagePartiesAndTotals) {
    const QStringList pages = pdf_pages(printed(documented(2), sales(8)));
    ASSERT_EQ(pages.size(), 2);
    // The second invoice is farm «Нива-2» with doses 5 to 8, 26 in all. At 45.50 that is 1 183.00,
    // the 20% on top is 236.60, and the sum of 1419.60 reaches mc, which writes it without the
    // final zero. Pages are numbered within the invoice, hence page 1 of 1 on the second page of
    // the PDF.
    for (const char* text : {"ТОВ «Нива-2»", "1 Сперма бугая Ясень 4705 доза 5", "Разом без ПДВ 1 183.00",
                             "ПДВ 20% 236.60", "1419.6 словами", "Сторінка 1 з 1"}) {
        EXPECT_THAT(pages[1].toStdString(), HasSubstr(text));
    }
}

TEST_F(Printing, Formulas) {
    // With three rows, a column named outside a table gives the first row's value, so doz is 1.
    // Zero under the format z, 0.004 that rounds to zero at two digits, and a division by zero all
    // print nothing. A brace inside quotes does not end the formula, a doubled quote stands for
    // one, and a doubled brace prints one. 0.1 + 0.2 equals 0.3 exactly.
    const std::pair<const char*, const char*> cases[] = {
        {"{1 + 2 * 3 - -1} {(1 + 2) * 3} {0.1 + 0.2 == 0.3}", "8 9 так"},
        {"{cena * 1000} {2024} {12345:g} {cena:*} {cena:0} {10 / 3}", "45 500.00 2024 12 345 45.5 46 3.33"},
        {"[{0:z}{0.004:2z}{doz / 0}]", "[]"},
        {"{doz * number('0.5')} {round(cena / 3, 1)}", "0.50 15.2"},
        {"{dat:dd.MM.yy} {dat - 1} {pddat - dat} {year(dat)}", "01.03.24 29/02/2024 11 2024"},
        {"{if(not doz > 1 and nakl == '17', 'а:}', 'б')} {'' or 'м''ясо'} {{", "а:} м'ясо {"},
        {"{count()} {count(ocen)} {avg(doz)} {min(klich)} {last(nom)} {list(cena)}", "3 2 2.00 Грім 4703 45.5"},
        {"**{upper(KLICH)}** {join(', ', nakl, '', left(nom, 2))}", "ГРІМ 17, 47"},
    };
    for (const auto& [text, expected] : cases) {
        // The text is pasted into a JSON string, so a formula in the cases may use single quotes
        // but not double ones.
        EXPECT_EQ(text_of(QString(R"({"body": "%1"})").arg(text), sales(3)), std::string(expected) + "\n");
    }
}

TEST_F(Printing, FaultsAreNamedEvenWithoutRows) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"columns": [{"value": "dozz"}]})", "«dozz»"},
        {R"({"body": {"text": "{pcaddr}", "if": "doz > 5"}})", "«pcaddr»"},
        {R"j({"title": "{words(doz)}"})j", "«words»"},
        {R"({"title": "{doz +}"})", "«doz +»"},
        {R"({"title": "{doz"})", "не закрито"},
        {R"({"title": "{doz:q}"})", "«q»"},
        {R"({"columns": [{"value": "doz", "totl": true}]})", "«totl»"},
        {R"({"from": "other", "columns": []})", "«other»"},
        {R"({"extends": "TEST"})", "сам себе"},
        {R"({"body": {"include": "a"}, "parts": {"a": [{"include": "a"}]}})", "сама себе"},
        {"{\n\"title\": \"\",\n}", "рядку 3"},
    };
    for (const auto& [json, named] : cases) {
        // Nothing is read from the printout: a fault has to be raised while it is being
        // constructed, as an Error that names both the layout and the faulty part. As the layout
        // is written as TEST, the case that extends TEST extends itself.
        EXPECT_THAT([&] { printed(json, sales(0)); },
                    testing::ThrowsMessage<Error>(testing::AllOf(HasSubstr("TEST"), HasSubstr(named))));
    }
    // Checking a layout takes only its path and no report.
    EXPECT_NO_THROW(check_layout(write("GOOD", documented(2))));
    EXPECT_THROW(check_layout(write("BAD", R"({"titel": ""})")), Error);
}

TEST_F(Printing, VariantsShareParts) {
    // Both layouts are written beside TEST, where it and BASE find them by name. The column znyzh
    // does not exist in the sales rows; it causes no fault because its condition is false here and
    // the column drops out.
    write("SHARED", R"({"params": {"unit": "доз"}, "parts": {
        "figures": [{"head": "$unit", "value": "$of"}, {"head": "Знижка", "value": "znyzh", "if": "$discount"}]}})");
    write("BASE", R"({"params": {"discount": true, "who": "Директор"}, "title": "База", "subtitle": "зайве",
        "columns": [{"head": "Бугай", "value": "klich"}, {"include": "SHARED.figures", "with": {"of": "doz"}}],
        "after": "Підписав: $who"})");
    // The variant changes one parameter and keeps the other, so the signature still reads
    // "Директор". A null takes away the inherited subtitle, and the title comes from BASE.
    EXPECT_EQ(text_of(R"({"extends": "BASE", "params": {"discount": false}, "subtitle": null})", sales(1)),
              "База\nБугай | доз\nГрім | 1\nПідписав: Директор\n");
}

TEST_F(Printing, FurtherTablesFollowTheEnclosingRow) {
    Report report = sales(8);
    WorkTable& paid = report.more_tables.emplace_back(
        "PAID", std::vector<Column>{TextField("gospname", 40), NumberField("kt", 10, 2)});
    // All payments belong to the second farm. The first one matches none, yet still prints its
    // opening line. In the inner table doz is that of the enclosing group's first row, 5 for the
    // second farm, so the running column gives 5 + 10 = 15 and then 5 + 15 = 20. The payment of
    // zero is filtered out.
    for (const int amount : {10, 0, 5}) paid.append({{"gospname", "ТОВ «Нива-2»"}, {"kt", amount}});
    EXPECT_EQ(text_of(R"j({"before": "{sum(paid.kt)}", "body": {"each": "gospname", "body": [
                  "{group()}. {gospname}: {sum(doz)}",
                  {"from": "paid", "match": "gospname", "where": "kt", "heads": false,
                   "first_rows": [{"label": "Сальдо", "cells": {"rest": "doz"}}],
                   "columns": [{"value": "kt"}, {"id": "rest", "value": "doz + running(kt)"}]}]}})j",
                      report),
              "15.00\n1. ТОВ «Нива-1»: 10\nСальдо | 1\n"
              "2. ТОВ «Нива-2»: 26\nСальдо | 5\n10.00 | 15.00\n5.00 | 20.00\n");
}

TEST_F(Printing, ComputedColumnsAreReadByTheRowsPlaceInTheCopyPrinted) {
    Report report;
    report.rows = WorkTable("LINES", {});
    // The table has five rows and no columns of its own; all values come from the computed
    // columns, which are given the row's place.
    report.rows.rows.assign(5, report.rows.blank_row());
    const QStringList names = {"Грім", "Ясень", "Ясень", "Дуб", "Ясень"};
    // The filter drops place 0, so the first printed row is place 1, with Ясень and 2 doses.
    // Counting printed rows instead of places would give Грім there. The last Ясень is not
    // adjacent to the others and forms its own group, and the total is 2 + 3 + 4 + 5 = 14.
    report.computed = {{TextField("klich", 20), [names](int line) { return names[line]; }},
                       {WholeField("doz", 3), [](int line) { return line + 1; }}};
    // A filter and groups hand the engine rows out of their places; the printout holds its own copy of them.
    EXPECT_EQ(
        text_of(
            R"j({"heads": false, "columns": [{"value": "row()"}, {"value": "klich"}, {"value": "doz", "total": true}],
                          "where": "doz > 1", "groups": [{"by": "klich", "total": "{klich}"}]})j",
            Report(report)),
        "1 | Ясень | 2\n2 | Ясень | 3\nЯсень | 5\n3 | Дуб | 4\nДуб | 4\n4 | Ясень | 5\nЯсень | 5\nВсього | 14\n");
}

TEST_F(Printing, SummaryWithAHiddenColumnAndPagesPerGroup) {
    // The variable nakl has a value, so the condition "not nakl" hides the price column. The
    // numbers under the heads count only the columns shown, 1 and 2.
    const Printout printout = printed(R"({"details": false, "numbered": true, "total": false, "page_foot": [],
        "columns": [{"head": "Хто"}, {"head": "Ціна", "value": "cena", "if": "not nakl"},
                    {"head": "Доз", "value": "doz", "total": true}],
        "groups": [{"by": "gospname", "total": "{gospname}", "new_page": true}]})",
                                      sales(8));
    EXPECT_EQ(printout.plain_text(), "Хто | Доз | 1 | 2\nТОВ «Нива-1» | 10\n\fХто | Доз | 1 | 2\nТОВ «Нива-2» | 26\n");
}

TEST_F(Printing, RepeatsAreBlankNotesFollowTheirRowsAndShortTablesArePadded) {
    // The first two rows share 1 March, so the second leaves its date blank; the third begins 2
    // March. The note below the second row does not count as a row: three rows are padded with one
    // blank to make four.
    EXPECT_EQ(text_of(R"j({"heads": false, "min_rows": 4, "note": "{if(doz == 2, klich)}",
                  "columns": [{"value": "dat", "repeat": false}, {"value": "doz"}]})j",
                      sales(3)),
              "01/03/2024 | 1\n | 2\nЯсень\n02/03/2024 | 3\n | \n");
    // Past the sixty-fourth column too.
    const QString wide = QString(R"({"value": "nom"},)").repeated(70);
    // Seventy columns stand before the date, which makes it the seventy-first. The second row must
    // still be recognised as repeating the date of the first.
    const std::string rows = text_of(R"({"heads": false, "size": 3, "landscape": true, "columns": [)" + wide +
                                         R"({"value": "dat", "repeat": false}]})",
                                     sales(3));
    EXPECT_THAT(rows, HasSubstr("4701 | 01/03/2024\n"));
    EXPECT_THAT(rows, HasSubstr("4702 | \n"));
    EXPECT_THAT(rows, HasSubstr("4703 | 02/03/2024\n"));
}

TEST_F(Printing, WhereverThePageEndsHeadsTotalsAndSignaturesKeepTheirRows) {
    // Each gap pushes the table a little further down, so the page end falls at different places
    // among heads, rows and totals.
    for (int gap = 1; gap < 60; gap += 2) {
        const QString json = QString(R"({"before": {"gap": %1}, "page_foot": [], "after": {"sign": "підпис"},
            "columns": [{"head": "шапка", "text": "рядок"}, {"value": "doz", "total": true}],
            "groups": [{"by": "gospname", "head": "група", "total": "разом"}]})");
        for (const QString& page : printed(json.arg(gap), sales(64)).plain_text().split('\f')) {
            EXPECT_FALSE(page.endsWith("група\n")) << gap;
            // By default ^ matches only at the start of the page and the dot stops at a line end.
            // So each page has to open with the column heads, then a group head or its
            // continuation, then at least one row. The dots around "продовження" stand for the
            // brackets.
            EXPECT_TRUE(page.contains(QRegularExpression("^шапка.*\n(група|група .продовження.)\nрядок"))) << gap;
            // A total that falls on the next page takes two of its rows along.
            EXPECT_FALSE(page.contains(QRegularExpression("^шапка.*\nгрупа .продовження.\nрядок.*\nразом"))) << gap;
        }
    }
}

TEST_F(Printing, NothingIsCutOrLeavesThePage) {
    Report report = sales(1);
    // One value that is too wide for a fifteenth of the page if it is set at full size, and one
    // text far taller than a page.
    report.rows.rows[0].set("cena", 123456789.25_d).set("porname", QString("слово ").repeated(900) + "кінець");
    const QString columns = QString(R"({"head": "Вартість", "value": "cena"},)").repeated(14);
    const Printout printout = printed(R"({"columns": [)" + columns + R"({"value": "porname"}]})", report);
    QString all;
    for (int page = 0; page < printout.page_count(); ++page) {
        for (const layout::Run& run : printout.pages().drawing(page).runs) {
            // The right and lower limits for texts, in millimetres turned into drawing units. The
            // tenth of a millimetre leaves room for rounding.
            EXPECT_LE(run.start.x() + run.width, 200.1 * layout::mm);
            EXPECT_LE(run.start.y(), 289 * layout::mm);
            all += run.text + '\n';
        }
    }
    EXPECT_GT(printout.page_count(), 1);
    // Each run ends in a line break in the collected text, so a number or word parted between two
    // runs would not be counted. All fourteen numbers and all 900 words must come out in one
    // piece.
    EXPECT_EQ(all.count("123 456 789.25"), 14);
    EXPECT_EQ(all.count("слово"), 900);
    EXPECT_TRUE(all.contains("кінець"));
}

TEST_F(Printing, WithoutAPrinterOffersPdfAndReportsAFailedSave) {
    // The message about a missing printer can only appear on a machine without one, so elsewhere
    // the test is skipped.
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "This machine has a printer.";
    const Printout printout = printed(documented(0), sales(2));
    AgreeableUser user;
    user.file = folder.filePath("list.pdf");
    print(printout, user, nullptr, false, "list.pdf");
    EXPECT_THAT(user.told.toStdString(),
                testing::AllOf(HasSubstr("Принтер не знайдено"), Not(HasSubstr("Не вдалося"))));
    EXPECT_GT(QFile(user.file).size(), 1000);

    // The folder in this path does not exist, so saving fails. The recorded messages are not
    // cleared, but the check above has shown that no failure was among them before.
    user.file = folder.filePath("no such folder/list.pdf");
    print(printout, user, nullptr, true, "list.pdf");
    EXPECT_THAT(user.told.toStdString(), HasSubstr("Не вдалося записати файл"));
}

TEST_F(Printing, PreviewShowsTheFirstPageAndThenCountsTheRest) {
    AgreeableUser user;
    PreviewPane pane(printed(documented(1), sales(700)), user, "list.pdf");
    // Reads the label anew at each call, since its text changes as pages are counted and turned.
    // The first label of the pane is the page place, the second the zoom.
    const auto place = [&] { return pane.findChildren<QLabel*>()[0]->text(); };
    EXPECT_EQ(place(), "1 з …");
    pane.resize(1100, 700);
    pane.show();
    // Asks the printout for the count directly. The label follows only once the pane handles its
    // events, so the next line keeps processing them and retries until the text matches or time
    // runs out.
    const QString count = QString::number(pane.printout().page_count());
    QTRY_COMPARE(place(), "1 з " + count);
    QTest::keyClick(pane.focusProxy(), Qt::Key_End);
    EXPECT_EQ(place(), QString("%1 з %1").arg(count));
}

TEST_F(Printing, APdfIsProposedUnderItsOwnNameAndReplacesAFileOnlyWhenAllowed) {
    // The number's leading blanks, the final dot, and the colon and slash, which file names cannot
    // hold everywhere, are gone from the expected names: "№ 17: 12/24" becomes "№ 17 12 24". The
    // key "file" goes before the title.
    const struct {
        QString keys;
        QString name;
    } names[] = {
        {R"("title": "Ордер № {nakl} від {pddat:dd.MM.yyyy} р.")", "Ордер № 17 від 12.03.2024 р"},
        {R"("caption": "Ордер", "title": "Ордер № {nakl}")", "Ордер № 17"},
        {R"("caption": "Податкова", "title": "ПОДАТКОВА", "file": "Податкова № {nakl}: {dog_nom}")",
         "Податкова № 17 12 24"},
        {R"("title": "Список")", "Список"},
    };
    for (const auto& [keys, name] : names) {
        EXPECT_EQ(printed("{" + keys + R"(, "columns": [{"head": "Номер", "value": "nom"}]})", sales(1)).file_name(),
                  name)
            << keys.toStdString();
    }

    const Printout printout = printed(documented(0), sales(2));
    WaryUser wary;
    // Given without an extension, so the PDF is expected under the name with .pdf added. Nothing
    // exists there yet, so even a user who refuses every question gets the file.
    wary.file = folder.filePath("list");
    offer_pdf(printout, wary, "/proposed/list.pdf");
    EXPECT_EQ(wary.proposed, "/proposed/list.pdf");
    EXPECT_TRUE(QFile::exists(wary.file + ".pdf"));

    // The same name again, with or without the extension, is asked about; a No keeps the file.
    QFile::resize(wary.file + ".pdf", 10);
    wary.told.clear();
    offer_pdf(printout, wary, "/proposed/list.pdf");
    EXPECT_THAT(wary.told.toStdString(), HasSubstr("уже існує"));
    // The file was cut to 10 bytes beforehand, so its size tells whether it was written again. It
    // also must not appear under the bare name.
    EXPECT_EQ(QFile(wary.file + ".pdf").size(), 10);
    EXPECT_FALSE(QFile::exists(wary.file));

    AgreeableUser agreeable;
    // This time the name comes with the extension. The user agrees, and a size above 1000 bytes
    // shows that the short file was replaced.
    agreeable.file = wary.file + ".pdf";
    offer_pdf(printout, agreeable, "/proposed/list.pdf");
    EXPECT_THAT(agreeable.told.toStdString(), HasSubstr("уже існує"));
    EXPECT_GT(QFile(agreeable.file).size(), 1000);
}

TEST_F(Printing, PreviewTurnsPagesAndZoomsByKeys) {
    AgreeableUser user;
    PreviewPane pane(printed(documented(0), sales(180)), user, "list.pdf");
    // The steps below name page numbers out of 4, so a change of the example layout that alters
    // this count stops the test here.
    ASSERT_EQ(pane.printout().page_count(), 4);
    pane.resize(1100, 700);
    pane.show();
    // The steps build on one another: zoom stays when pages turn, and the page stays when zoom
    // changes. The pane begins on page 1 at 125%, and one press of plus or minus moves the zoom by
    // 25.
    const std::pair<Qt::Key, const char*> steps[] = {
        {Qt::Key_PageDown, "2 з 4 125%"}, {Qt::Key_Plus, "2 з 4 150%"},   {Qt::Key_End, "4 з 4 150%"},
        {Qt::Key_Minus, "4 з 4 125%"},    {Qt::Key_PageUp, "3 з 4 125%"}, {Qt::Key_Home, "1 з 4 125%"},
    };
    for (const auto& [key, shown] : steps) {
        QTest::keyClick(pane.focusProxy(), key);
        const auto labels = pane.findChildren<QLabel*>();
        EXPECT_EQ(labels[0]->text() + ' ' + labels[1]->text(), shown);
    }
}

}  // namespace
}  // namespace kriostor
