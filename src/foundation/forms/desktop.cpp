/*
 * Turns reports into printouts and sends them to a preview window or to the printer. lay_out()
 * adds the session's values and the layout functions to a report; output() and preview_and_wait()
 * both start from it. Preview and default printer alike get the proposed PDF name from pdf_path().
 */
#include "foundation/forms/desktop.h"

#include "foundation/texts.h"
#include "platform/report/pages.h"

namespace kriostor {
namespace {

// Lets a layout leave out trailing arguments: misname(3) is called with 3 and 1.
int whole_argument(const std::vector<Value>& arguments, std::size_t place, int otherwise) {
    return place < arguments.size() ? arguments[place].whole() : otherwise;
}

ReportFunctions layout_functions() {
    return {
        {"mc", [](const std::vector<Value>& a) { return mc(a.empty() ? 0 : a[0].number(), whole_argument(a, 1, 0)); }},
        {"misname",
         [](const std::vector<Value>& a) { return misname(whole_argument(a, 0, 0), whole_argument(a, 1, 1)); }},
    };
}

}  // namespace

Desktop::Desktop(Session& running) : Windows(running.tables, running.dialogs), session(running) {
    printer = [this](const Printout& printout, bool choose_printer) {
        print(printout, session.dialogs, front(), choose_printer, pdf_path(printout));
    };
}

QString Desktop::pdf_path(const Printout& printout) const {
    static const QRegularExpression digit("\\d");
    QString name = printout.file_name();
    // A name like "Звіт 5" stays as it is; "Звіт" gets the date, so that files of different days
    // differ.
    if (!name.contains(digit)) name += ' ' + session.today().toString("dd.MM.yyyy");
    const Host& host = session.host;
    try {
        if (!host.is_folder(documents_folder)) host.make_folder(documents_folder);
        return QDir(host.host_path(documents_folder)).filePath(name + ".pdf");
    } catch (const Error&) {
        // Without the local disk the user chooses the folder.
        return name + ".pdf";
    }
}

Printout Desktop::lay_out(Report report) const {
    // insert() keeps a key that is already there, so the report's own variables win over the
    // settings, and both win over the session values below.
    report.variables.insert(session.settings.printed.begin(), session.settings.printed.end());
    report.variables.insert({{"today", session.today()},
                             {"nyear", session.nyear},
                             {"pcuser", session.user.pcuser},
                             {"is_jh", session.settings.is_jh}});
    return Printout(std::move(report), layout_functions());
}

void Desktop::output(Report report, Output way) {
    Printout printout = lay_out(std::move(report));
    if (way == Output::preview) {
        show(std::make_unique<PreviewForm>(*this, std::move(printout)));
    } else {
        printer(printout, way == Output::print_with_dialog);
    }
}

void Desktop::preview_and_wait(Report report) {
    // exec() returns when the window is closed, so the caller's question comes after the reading.
    PreviewForm(*this, lay_out(std::move(report))).exec();
}

PreviewForm::PreviewForm(Desktop& desktop, Printout printout)
    : FmBlank(desktop, printout.title()), pane_(new PreviewPane(printout, dialogs, desktop.pdf_path(printout))) {
    set_body(pane_);
    layout()->setContentsMargins({});
    setFocusProxy(pane_);
    for (const auto& [combination, act] : pane_->keys()) key(combination, act);
}

QRect PreviewForm::placement(QRect room) const {
    const QSizeF paper = printout().paper();
    // In a room of 1600 × 1000 a portrait page gets 1.1 × 1000 = 1100 pixels. In one of 1024 × 900
    // it would get 1080, and is cut to 1024 below.
    const double across = room.width() >= 1500 ? 1.1 : 1.2;
    const int width = paper.width() > paper.height() ? room.width() : qRound(across * room.height());
    return {room.topLeft(), QSize(std::min(width, room.width()), room.height())};
}

}  // namespace kriostor
