#pragma once

// Templates described in code, to be written to TEM when they are missing there. Users may then restyle the file.

#include <map>
#include <vector>

#include "platform/workbook/cell.h"

namespace kriostor {

struct CellStyle {
    enum Align { general, left, centre, right };
    enum Level { middle, top, bottom };
    enum Border { none, box, underline };

    int size = 10;
    bool bold = false;
    bool italic = false;
    Align align = general;
    Level level = middle;
    bool wrap = false;
    bool shrink = false;   ///< a text too long for the cell gets a smaller font
    bool upright = false;  ///< reads from the bottom up
    Border border = none;
    QString fill;    ///< "RRGGBB"
    QString format;  ///< of numbers, as the spreadsheet writes it: "0.00"

    bool operator==(const CellStyle&) const = default;
};

/// A sheet on A4 paper, printed one page wide.
///
///     SheetDesign sheet{.name = "Рейси", .widths = {5, 40, 12}, .landscape = true, .head_rows = {3, 3}};
///     sheet.put("A1:C1", {.size = 14, .bold = true, .align = CellStyle::centre}, "Рейси азоток");
///     sheet.put_row("A3", head, {"№", "Господарство", "Січень"});
///     sheet.grid("A4:C13", {.wrap = true, .border = CellStyle::box});
struct SheetDesign {
    /// One cell, or several merged into one. A later call replaces what an earlier one gave a cell.
    void put(CellRange range, const CellStyle& style, const QString& text = {});
    /// A cell for each text, from `first` to the right.
    void put_row(Cell first, const CellStyle& style, const QStringList& texts);
    /// Empty cells, each on its own.
    void grid(CellRange range, const CellStyle& style);

    QString name;
    std::vector<double> widths;     ///< of the columns from A on, in characters
    std::map<int, double> heights;  ///< in points; other rows grow with their text, unless it is in merged cells
    bool landscape = false;
    bool one_page = false;
    std::pair<int, int> head_rows;  ///< the first and last of the rows that stay in view and head every page

    struct Content {
        CellStyle style;
        QString text;
    };
    std::map<Cell, Content> cells;
    std::vector<CellRange> merged;
};

/// The bytes of an .xlsx file.
QByteArray design_workbook(const std::vector<SheetDesign>& sheets);

}  // namespace kriostor
