/*
 * Lays out a report through a state that all copies of a printout share, and sends its pages to a
 * PDF file, a printer or plain text. The first page is laid out at once; the rest waits until a
 * method needs the whole, and the result is kept for later calls. PDF and printer output both pass
 * through one painter, which scales points to the device and remembers a failure until its end is
 * asked for.
 */
#include "platform/report/forms/printing.h"

#include <QDir>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include "platform/report/forms/page_painter.h"
#include "platform/text/error.h"

namespace kriostor {
namespace {

// The page size is given upright and the turn is told by the orientation: 842 x 595 points becomes
// a 595 x 842 page in landscape. Margins are zero because SheetPainter compares the device's width
// and height with the whole sheet.
void set_paper(QPagedPaintDevice& device, QSizeF paper) {
    const bool landscape = paper.width() > paper.height();
    device.setPageSize(QPageSize(landscape ? paper.transposed() : paper, QPageSize::Point));
    device.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    device.setPageMargins({});
}

/// Paints pages one after another. On paper smaller than the layout's they are reduced, never cut.
class SheetPainter {
public:
    SheetPainter(QPagedPaintDevice& device, QSizeF paper) : device_(device), is_fine_(painter_.begin(&device)) {
        // The smallest ratio wins, so both directions keep their proportions. At 1200 dpi a point
        // is 16.67 units, but a device only 9520 units wide for 595 points gives 16, and the page
        // is drawn at 16.
        const double scale =
            std::min({device.logicalDpiX() / 72.0, device.width() / paper.width(), device.height() / paper.height()});
        painter_.scale(scale, scale);
    }

    void paint(const layout::Drawing& sheet) {
        if (!is_fine_) return;
        // Beginning to paint has already opened the first page, so a new one is asked for only
        // before the second and later ones. After a failure the remaining sheets are skipped and
        // end() returns false.
        if (has_painted_ && !device_.newPage()) {
            is_fine_ = false;
            return;
        }
        has_painted_ = true;
        paint_sheet(painter_, sheet);
    }

    bool end() { return is_fine_ && painter_.end(); }

private:
    QPagedPaintDevice& device_;
    // Declared before `is_fine_`, whose initializer calls begin() on it: members are built in the
    // order of declaration.
    QPainter painter_;
    bool is_fine_;
    bool has_painted_ = false;
};

bool paint_pages(QPagedPaintDevice& device, const Pages& pages, const std::vector<int>& indexes) {
    SheetPainter painter(device, pages.paper);
    for (const int index : indexes) painter.paint(pages.drawing(index));
    return painter.end();
}

/// The pages to send, with the copies that the printer cannot make itself.
std::vector<int> pages_for(const QPrinter& printer, int page_count) {
    // A printer that makes copies itself gets each page once; otherwise the copies are written out
    // in the list.
    const int copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    const QPageRanges ranges = printer.pageRanges();
    std::vector<int> indexes;
    for (int copy = 0; copy < copies; ++copy) {
        for (int page = 1; page <= page_count; ++page) {
            // Page ranges count from 1, the indexes from 0. No ranges means all pages.
            if (ranges.isEmpty() || ranges.contains(page)) indexes.push_back(page - 1);
        }
    }
    // Two copies of two pages are listed as 0, 1, 0, 1. Sorting makes them 0, 0, 1, 1 for
    // uncollated output, and the reversal comes last so that it applies to either order.
    if (!printer.collateCopies()) std::ranges::sort(indexes);
    if (printer.pageOrder() == QPrinter::LastPageFirst) std::ranges::reverse(indexes);
    return indexes;
}

}  // namespace

struct Printout::State {
    Report report;
    ReportFunctions functions;
    Pages first;
    std::optional<Pages> whole;

    // `each_page` is handed on only when this call does the layout; if the whole is there already,
    // it is never called. When the layout throws, `whole` stays empty and the next call tries
    // again.
    const Pages& laid_out(const std::function<void(const layout::Drawing&)>& each_page = {}) {
        if (first.is_whole) return first;
        if (!whole) {
            whole = lay_out(report, functions, make_typesetter(), false, each_page);
            if (!whole->documents && !whole->source) {
                report = {};
                functions = {};
            }
        }
        return *whole;
    }
};

Printout::Printout(Report report, ReportFunctions functions)
    : state_(std::make_shared<State>(std::move(report), std::move(functions))) {
    state_->first = lay_out(state_->report, state_->functions, make_typesetter(), true);
    if (state_->first.is_whole && !state_->first.source) state_->report = {};
}

QString Printout::title() const {
    const Pages& pages = state_->first;
    return pages.title.isEmpty() ? pages.layout_name : pages.title;
}

QString Printout::layout_name() const {
    return state_->first.layout_name;
}

QString Printout::file_name() const {
    static const QRegularExpression unfit_for_names(R"([\\/:*?"<>|\s]+)");
    const QString name = state_->first.file_name.isEmpty() ? title() : state_->first.file_name;
    // A name may not end in a point on Windows.
    QString fit = name.simplified().replace(unfit_for_names, " ").left(120).trimmed();
    while (fit.endsWith('.')) fit.chop(1);
    return fit.isEmpty() ? layout_name() : fit;
}

int Printout::page_count() const {
    return pages().page_count();
}

const Pages& Printout::pages() const {
    return state_->laid_out();
}

bool Printout::has_rows() const {
    return state_->first.has_rows;
}

bool Printout::is_whole() const {
    return state_->first.is_whole || state_->whole;
}

QSizeF Printout::paper() const {
    return state_->first.paper;
}

layout::Drawing Printout::first_page() const {
    return (state_->whole ? *state_->whole : state_->first).drawing(0);
}

void Printout::save_pdf(const QString& host_path) const {
    const Error failure(QString("Не вдалося записати файл %1.").arg(QDir::toNativeSeparators(host_path)));
    // QSaveFile writes to a temporary file and replaces the target only on commit, so an exception
    // from the layout or a failed page leaves an older file untouched.
    QSaveFile file(host_path);
    if (!file.open(QIODevice::WriteOnly)) throw failure;
    QPdfWriter writer(&file);
    writer.setTitle(title());
    set_paper(writer, paper());
    SheetPainter painter(writer, paper());
    // With the whole laid out, laid_out() would not call back, so the pages have to be fetched one
    // by one.
    if (is_whole()) {
        for (int page = 0; page < page_count(); ++page) painter.paint(pages().drawing(page));
    } else {
        // Each page is written as soon as it is laid out, so that documents on pages of their own, which are not
        // all kept, are not laid out twice.
        state_->laid_out([&](const layout::Drawing& sheet) { painter.paint(sheet); });
    }
    // The painter must end before the commit, since ending it completes the PDF in the file.
    if (!painter.end() || !file.commit()) throw failure;
}

QString Printout::plain_text() const {
    QStringList texts;
    const Pages& laid_out = pages();
    for (int page = 0; page < laid_out.page_count(); ++page) texts << laid_out.drawing(page).plain + '\n';
    return texts.join('\f');
}

void offer_pdf(const Printout& printout, Dialogs& dialogs, const QString& pdf_path) {
    QString path = dialogs.file_to_save("Зберегти як PDF", pdf_path, "Документи PDF (*.pdf)");
    if (path.isEmpty()) return;
    // The suffix is added before asking about replacement, so the question is about the name that
    // will be written.
    if (QFileInfo(path).suffix().isEmpty()) path += ".pdf";
    if (!dialogs.may_replace(path)) return;
    try {
        printout.save_pdf(path);
        dialogs.notice("Збережено: " + QDir::toNativeSeparators(path));
    } catch (const Error& error) {
        dialogs.stop(error.message());
    }
}

void print(const Printout& printout, Dialogs& dialogs, QWidget* parent, bool choose_printer, const QString& pdf_path) {
    try {
        // Laying out the whole first shows a faulty layout before any printer dialog; the calls
        // below reuse the result.
        printout.pages();
    } catch (const Error& error) {
        return dialogs.stop(error.message());
    }
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        const QString question = "Принтер не знайдено.\nЗберегти документ у файл PDF?";
        if (dialogs.show({question, Icon::question, Buttons::yes_no, false})) offer_pdf(printout, dialogs, pdf_path);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(printout.title());
    // Set before the paper, because outside full-page mode Qt holds margins to the printer's
    // minimum and zero could be refused.
    printer.setFullPage(true);
    printer.setCopyCount(printout.pages().copies);
    printer.setCollateCopies(true);
    set_paper(printer, printout.pages().paper);
    if (choose_printer) {
        QPrintDialog dialog(&printer, parent);
        dialog.setMinMax(1, printout.page_count());
        if (dialog.exec() != QDialog::Accepted) return;
    }
    const std::vector<int> indexes = pages_for(printer, printout.page_count());
    // Happens when the ranges chosen in the dialog hold none of the document's pages.
    if (indexes.empty()) return dialogs.warn("У документі немає вказаних сторінок.");
    if (!paint_pages(printer, printout.pages(), indexes) || printer.printerState() == QPrinter::Error) {
        dialogs.stop(QString("Не вдалося надрукувати документ на принтері «%1».").arg(printer.printerName()));
    }
}

}  // namespace kriostor
