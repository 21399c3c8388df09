#pragma once

// Private to this folder.

#include <QDomDocument>
#include <string>

#include "platform/workbook/workbook.h"

namespace kriostor {

std::vector<QDomElement> children_of(const QDomElement& parent, const QString& tag);

/// The XML of one sheet. Its cells are held apart from the rest, which stays a DOM, and are written as a stream:
/// a sheet of some thousand rows is filled cell by cell, and a DOM would make each step a search.
class Sheet::Content {
public:
    /// `print_area` is the workbook's name for this sheet's print area, or null.
    Content(QDomDocument sheet, QDomDocument styles, QDomElement print_area);

    void set(Cell cell, const Value& value);
    void shade(Cell cell, const QString& colour);
    void fit_height(int row);
    void repeat_rows(int first, int last, int copies);

    /// The cells of the same sheet in another copy of the workbook, which a change to this one leaves as they were.
    void take_cells(const Content& other) { rows_ = other.rows_; }

    const QDomDocument& document() const { return sheet_; }
    /// The whole sheet as its file holds it.
    QByteArray xml() const;

private:
    /// Names and values as UTF-8, the values unescaped.
    using Attributes = std::vector<std::pair<QByteArray, QByteArray>>;
    /// A sheet holds some ten thousand of these: they are kept as bytes, ready to be written.
    struct CellData {
        int style = -1;      ///< s, or -1 where the file has none
        QByteArray type;     ///< t
        std::string others;  ///< any further attributes, written out as they go into the file
        std::string inner;   ///< the XML inside the element
        QString shown;       ///< the text that it shows, when it is a text
    };
    struct RowData {
        Attributes attributes;                        ///< all but the number and the spans, which are only a hint
        std::vector<std::pair<int, CellData>> cells;  ///< by column
    };
    struct Columns {
        int min;
        int max;
        int style;
        double width;
    };

    CellData& cell_at(Cell cell);
    CellData& cell_in(RowData& row, int column);
    int inherited_style(const RowData& row, int column) const;
    const Columns* columns_with(int column) const;
    double font_size(int style) const;
    int shaded_style(int style, const QString& colour);
    void repeat_merged(int first, int last, int copies);
    void move_page_marks(int below, int by);

    QDomDocument sheet_;
    QDomDocument styles_;
    QDomElement print_area_;
    std::map<int, RowData> rows_;
    std::vector<Columns> columns_;
    mutable std::map<int, double> font_sizes_;
    std::map<std::pair<int, QString>, int> shaded_styles_;
};

}  // namespace kriostor
