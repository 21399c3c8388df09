#pragma once

// A form's body is written as it looks: columns of rows of controls. The order in which the controls stand in it is
// the order of entry.

#include <vector>

#include "hv_lib/control.h"

namespace kriostor {

/// A control, a bare widget, or an arrangement of them.
struct Item {
    Item(Control& control);
    Item(QWidget* bare) : widget(bare) {}

    QLabel* label = nullptr;  ///< the label at its left, which a column lines up with the others
    QWidget* widget;
    std::vector<Control*> controls;
};
using Items = std::vector<Item>;

/// Side by side, from the left.
Item row(const Items& items);
/// One under another, with the leading labels lined up.
Item column(const Items& items);
/// A column in a titled frame.
Item group(const QString& title, const Items& items);
/// Controls without labels in framed rows, under the heads of their columns.
Item form_table(const QStringList& heads, const std::vector<Items>& rows);
/// Pages with tabs. The focus turns to the page of the control that it enters.
Item pages(const std::vector<std::pair<QString, Item>>& pages);
void turn_to_page_of(QWidget& widget);
/// In a row: pushes what follows to the right.
Item spring();
/// In a row: a little air between controls that do not belong together.
Item gap();
/// A line across a column.
Item rule();

}  // namespace kriostor
