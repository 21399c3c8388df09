/*
 * Times how long a report of generated rows takes from its layout to a first page painted into an
 * image. The layout is written to a temporary file and the rows are made before the clock starts,
 * so the figure covers building the Printout and painting its first page.
 */
#include <QFile>
#include <QTemporaryDir>

#include "bench.h"
#include "platform/report/forms/page_painter.h"
#include "platform/report/forms/printing.h"
#include "platform/text/error.h"

namespace kriostor {
namespace {

// Each "value" names a field of the table that sales builds, so a field renamed there must be
// renamed here.
constexpr const char* list_layout = R"({
    "title": "Реалізація сперми",
    "columns": [
        {"head": "Ордер", "value": "nord"}, {"head": "Дата", "value": "dat"},
        {"head": "Господарство", "value": "gospname"}, {"head": "Бугай", "value": "klich"},
        {"head": "Доз", "value": "doz", "total": true}, {"head": "Ціна", "value": "cena"},
        {"head": "ПДВ", "value": "pdv", "total": true}, {"head": "Сума", "value": "sum", "total": true}
    ]
})";

WorkTable sales(int count) {
    WorkTable rows("SALES", {WholeField("nord", 6), DateField("dat"), TextField("gospname", 40), TextField("klich", 20),
                             WholeField("doz", 7), NumberField("cena", 8, 2), NumberField("pdv", 12, 2),
                             NumberField("sum", 12, 2)});
    for (int i = 1; i <= count; ++i) {
        // Doses run from 10 to 99 and prices from 40.00 to 46.99. Row 1 has 11 doses at 40.01,
        // which is 440.11 before the 20 percent is added.
        const int doses = 10 + i % 90;
        const Decimal price = Decimal::scaled(4000 + i % 700, 2);
        rows.append({{"nord", i},
                     {"dat", QDate(2026, 1, 1).addDays(i % 365)},
                     {"gospname", QString("ТОВ «Агрофірма Світанок-%1»").arg(i % 300)},
                     {"klich", QString("Грім %1").arg(i % 400)},
                     {"doz", doses},
                     {"cena", price},
                     {"pdv", percent_of(price * doses, 20)},
                     {"sum", price * doses * 1.2_d}});
    }
    return rows;
}

}  // namespace

/// From 5,000 rows of 8 columns to the painted first page, with the number of pages known. There is no peer that
/// does the same, so the figure is held to the time that a printout may take to its first page.
void bench_preview() {
    const QTemporaryDir folder;
    QFile file(folder.filePath("LIST.json"));
    if (!file.open(QIODevice::WriteOnly) || file.write(list_layout) < 0) throw Error(file.errorString());
    // Closing flushes the text to the disk, so that it is complete when the layout is read by its
    // name.
    file.close();

    const Report report{file.fileName(), sales(5000)};
    const double ours_ms = milliseconds_of([&] {
        // The Printout is built anew in each run, so no run profits from the pages of the one
        // before.
        const Printout printout(report);
        QImage screen(printout.pages().paper.toSize(), QImage::Format_RGB32);
        // The painter is declared after the image and so ends before it, as QPainter requires of
        // its device.
        QPainter painter(&screen);
        paint_sheet(painter, printout.pages().drawing(0));
    });
    print_limit("preview", ours_ms, first_page_ms);
}

}  // namespace kriostor
