#pragma once

// A table whose texts are all known, and which is yet to be fitted to the page.

#include "platform/report/typesetter.h"

namespace kriostor::layout {

struct Cell {
    QString text;
    Style style;
    int column = 0;
    int span = 1;
    bool may_wrap = true;
    bool framed = true;
};

struct HeadCell : Cell {
    int level = 0;
    int levels = 1;
    bool upwards = false;
};

struct GridRow {
    std::vector<Cell> cells;
    std::optional<Ink> fill;
    Tie tie = Tie::none;
    bool starts_page = false;
    QString within;  ///< the heads of its groups, recalled when it comes first on a page
};

struct Grid {
    /// A column's part of the width that the others leave; 0 for one that is as wide as its texts need.
    std::vector<double> shares;
    std::vector<HeadCell> heads;
    std::vector<GridRow> rows;
    Style style;
};

/// Fills exactly `width`. When the longest words and numbers cannot stand side by side, the type is made smaller.
/// The rows are drawn later, with `typesetter`, which must outlive the strips.
void set_grid(Grid grid, Typesetter& typesetter, double width, Strips& strips);

}  // namespace kriostor::layout
