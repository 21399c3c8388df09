#pragma once

#include <memory>

#include "platform/host/host.h"
#include "platform/text/value.h"
#include "platform/workbook/design.h"

namespace kriostor {

/// A sheet of a Workbook, which must outlive it.
class Sheet {
public:
    /// The cell keeps its style. A number stays a number; anything else is written as the text that the user reads,
    /// and a text is never taken for a formula or a number. Null and "" empty the cell.
    void set(Cell cell, const Value& value);
    /// Fills the cell with a colour, "RRGGBB".
    void shade(Cell cell, const QString& colour);
    /// Makes the row as high as the texts that set() has put into it need, each wrapped within its own column. Not
    /// every spreadsheet measures a row by itself when it opens the file.
    void fit_height(int row);
    /// Inserts below the rows `first` to `last` so many copies of them, with their styles and merged cells. What lay
    /// below moves down; the references in formulas and the places of pictures do not follow.
    void repeat_rows(int first, int last, int copies);

private:
    friend class Workbook;
    class Content;
    explicit Sheet(Content& content) : content_(&content) {}

    Content* content_;
};

/// An .xlsx file being filled in. Whatever else the file holds is kept as it is.
///
///     Workbook book = Workbook::from_template(host, "TEM\\fVIDR.XLSX", visits_template);
///     book.sheet(1).set("A2", period);
///     book.save(host, path);
///     dialogs.open_outside(host.host_path(path));
class Workbook {
public:
    /// Throws Error when the bytes are not a workbook.
    explicit Workbook(const QByteArray& xlsx);
    /// Reads the template at `path`; when there is none, first writes there what `design` returns.
    static Workbook from_template(const Host& host, const QString& path, std::vector<SheetDesign> (*design)());
    Workbook(Workbook&&) noexcept;
    ~Workbook();

    /// By position, from 1.
    Sheet sheet(int position);

    QByteArray bytes() const;
    /// Makes the folder if need be. Throws Error, as it does while a spreadsheet holds the file open.
    void save(const Host& host, const QString& path) const;

private:
    struct Package;

    Workbook();
    /// With copies of the parsed parts, which a change to the copy leaves as they were.
    Workbook copy() const;

    std::unique_ptr<Package> package_;
};

}  // namespace kriostor
