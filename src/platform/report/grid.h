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

/// How a row stands among the others, apart from its cells.
struct GridRow {
    std::optional<Ink> fill;
    Tie tie = Tie::none;
    bool starts_page = false;
    /// The heads of its groups, recalled when it comes first on a page, among the grid's `withins`.
    quint32 within = 0;
};

/// What the texts of a table ask of the widths of its columns, noted a row at a time.
class ColumnNeeds {
public:
    ColumnNeeds(Typesetter& typesetter, size_t column_count);

    void note_heads(const std::vector<HeadCell>& heads);
    void note_row(const std::vector<Cell>& cells);
    /// Once every row has been noted.
    void finish();

    using Lengths = std::vector<double>;
    Lengths least;  ///< with these widths no word or number is broken
    Lengths liked;  ///< with these no row is wrapped
    Lengths roomy;  ///< and with these the heads are low and the figures have air

private:
    struct Need {
        int column;
        int span;
        double least, liked, roomy;
    };
    void note(const Cell& cell, double least, double liked, double roomy);

    Typesetter& typesetter_;
    /// Cells across several columns are fitted once all those of one column have been.
    std::vector<Need> spanning_;
};

struct Grid {
    /// A column's part of the width that the others leave; 0 for one that is as wide as its texts need.
    std::vector<double> shares;
    std::vector<HeadCell> heads;
    std::vector<GridRow> rows;
    /// Of each row; none in a long table, whose `cells_of` makes them again.
    std::vector<std::vector<Cell>> cells;
    std::vector<QString> withins{QString()};  ///< each once; no groups first
    Style style;
    /// A long table keeps its rows without their cells: this gives a row's cells again, as they were, whenever the
    /// row is measured or drawn, and `needs` holds what they asked for when they were first made.
    std::function<std::vector<Cell>(size_t row)> cells_of;
    std::shared_ptr<ColumnNeeds> needs;
};

/// Fills exactly `width`. When the longest words and numbers cannot stand side by side, the type is made smaller.
/// The rows are drawn later, with `typesetter`, which must outlive the strips.
void set_grid(Grid grid, Typesetter& typesetter, double width, Strips& strips);

}  // namespace kriostor::layout
