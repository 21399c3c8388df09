#pragma once

// From a Report to paper, a PDF file or the screen. The format of layouts is described in docs/layouts.md.

#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/host/dialogs.h"
#include "platform/report/drawing.h"
#include "platform/report/report.h"

namespace kriostor {

struct Pages;

/// Functions that layouts may call besides the built-in ones, by lower-case name.
using ReportFunctions = std::map<QString, std::function<Value(const std::vector<Value>&)>>;

/// A report laid out on pages. It owns its data; its copies share them. Only the first page is laid out at first: the
/// rest, when any of it is asked for. Then the report's data are let go, unless it has more documents on pages of
/// their own than are kept laid out, or long tables: those documents are laid out again from them, and the rows of
/// those tables made again, when their pages are drawn.
class Printout {
public:
    /// Throws Error when the layout is faulty or names a column, variable or function that is not there, with or
    /// without rows. The functions are kept until the whole is laid out.
    explicit Printout(Report report, ReportFunctions functions = {});

    QString title() const;
    QString layout_name() const;
    /// For a PDF of it: the layout's `file`, else its title, fit to be a file name.
    QString file_name() const;
    /// Of one copy. The methods below lay out the whole, and throw the Error that this may give.
    int page_count() const;
    /// One copy. Throws Error, and then leaves no file behind.
    void save_pdf(const QString& host_path) const;
    /// The texts in reading order: " | " between the cells of a row, a line per row, a form feed between pages.
    QString plain_text() const;
    const Pages& pages() const;

    /// In points, without laying out the rest.
    QSizeF paper() const;
    bool has_rows() const;
    bool is_whole() const;
    /// Without laying out the rest. Until then, a head or foot that tells the number of pages is missing from it.
    layout::Drawing first_page() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

/// Prints the report's number of copies on the default printer, or on the one that the user chooses. Without a
/// printer it says so and offers a PDF file at `pdf_path`.
void print(const Printout& printout, Dialogs& dialogs, QWidget* parent, bool choose_printer, const QString& pdf_path);

/// Asks for a file name, proposing the host path `pdf_path`, saves the printout there and tells how that went. A file
/// that is there already is replaced only when the user agrees.
void offer_pdf(const Printout& printout, Dialogs& dialogs, const QString& pdf_path);

/// The whole content of a preview window: the tool row and the pages. It leaves Esc to its window.
///
/// Every tool has a key, shown on it, and Tab goes round the pages and the tools.
class PreviewPane : public QWidget {
public:
    PreviewPane(Printout printout, Dialogs& dialogs, QString pdf_path, QWidget* parent = nullptr);

    const Printout& printout() const { return printout_; }
    /// The keys of the tools, for a window that must claim them from the menus.
    const std::vector<std::pair<QKeyCombination, std::function<void()>>>& keys() const { return keys_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Printout printout_;
    std::vector<std::pair<QKeyCombination, std::function<void()>>> keys_;
    std::vector<QWidget*> focus_order_;
};

}  // namespace kriostor
