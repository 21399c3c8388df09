#pragma once

// Private to this folder.

#include <QDomDocument>

#include "platform/workbook/workbook.h"

namespace kriostor {

std::vector<QDomElement> children_of(const QDomElement& parent, const QString& tag);

/// The XML of one sheet, changed in place.
class Sheet::Content {
public:
    /// `print_area` is the workbook's name for this sheet's print area, or null.
    Content(QDomDocument sheet, QDomDocument styles, QDomElement print_area);

    void set(Cell cell, const Value& value);
    void shade(Cell cell, const QString& colour);
    void fit_height(int row);
    void repeat_rows(int first, int last, int copies);

private:
    QDomElement row_at(int row);
    QDomElement cell_at(Cell cell);
    QString inherited_style(const QDomElement& row, int column) const;
    QDomElement columns_with(int column) const;
    double font_size(int style) const;
    QString shaded_style(int style, const QString& colour);
    void repeat_merged(int first, int last, int copies);
    void move_page_marks(int below, int by);

    QDomDocument sheet_;
    QDomDocument styles_;
    QDomElement print_area_;
    QDomElement data_;
    std::map<int, QDomElement> rows_;
    std::map<std::pair<int, QString>, QString> shaded_styles_;
};

}  // namespace kriostor
