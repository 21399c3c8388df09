/*
 * Turns a table into strips for the page layout, fitting its columns to a given width. Needs are
 * gathered per column as least, liked and roomy widths; from these the setter fixes the final
 * widths and one shrink factor for the type, which all later measuring and drawing use. Rows are
 * then only measured, and their drawing is put off until it is asked for. A table whose cells come
 * from a function hands over all rows but the last as one run, while other tables give a strip per
 * row. The strips share the setter, so it lives as long as any of them.
 */
#include "platform/report/grid.h"

#include <numeric>

namespace kriostor::layout {
namespace {

constexpr double side_padding = 3;
constexpr double top_padding = 1.8;
constexpr double longest_upward_line = 28 * mm;

using Lengths = std::vector<double>;

// A negative count means up to the end. A count of 0 gives 0, which makes `sum(widths_, 0,
// column)` the left edge of a column, the first included.
double sum(const Lengths& lengths, int first = 0, int count = -1) {
    return std::accumulate(lengths.begin() + first, count < 0 ? lengths.end() : lengths.begin() + first + count, 0.0);
}

/// Makes some neighbours add up to at least `needed`.
void widen(Lengths& lengths, int first, int count, double needed) {
    const double lack = needed - sum(lengths, first, count);
    for (int i = first; lack > 0 && i < first + count; ++i) lengths[i] += lack / count;
}

}  // namespace

// Every column starts at 12 points, so even one without any text keeps some width.
ColumnNeeds::ColumnNeeds(Typesetter& typesetter, size_t column_count)
    : least(column_count, 4 * side_padding), liked(least), roomy(least), typesetter_(typesetter) {}

void ColumnNeeds::note(const Cell& cell, double least_width, double liked_width, double roomy_width) {
    // Cells over several columns wait for finish(). Once the single columns have their widths,
    // such a cell adds only what is still lacking, whatever the order in which cells were noted.
    if (cell.span > 1) return spanning_.push_back({cell.column, cell.span, least_width, liked_width, roomy_width});
    widen(least, cell.column, cell.span, least_width + 2 * side_padding);
    widen(liked, cell.column, cell.span, liked_width + 2 * side_padding);
    widen(roomy, cell.column, cell.span, roomy_width + 4 * side_padding);
}

void ColumnNeeds::note_heads(const std::vector<HeadCell>& heads) {
    for (const HeadCell& cell : heads) {
        const auto [word, line] = typesetter_.measure(cell.text, cell.style);
        if (cell.upwards) {
            Drawing scratch;
            // The text is set on a scratch drawing only to learn the height of its lines, which
            // becomes the width once the text is turned.
            const double across = typesetter_.set(scratch, cell.text, cell.style, {}, longest_upward_line);
            // note() adds two paddings, so the least width is the text plus one padding and the
            // liked width the text plus two.
            note(cell, across - side_padding, across, across);
        } else {
            // A head likes to break into two or three lines. One 200 points long whose widest word
            // takes 60 likes 80 and has a roomy width of 130; a head shorter than 22 mm gets its
            // full line as roomy.
            note(cell, word, std::max(word, line / 2.5), std::max(line * 0.65, std::min(line, 22 * mm)));
        }
    }
}

void ColumnNeeds::note_row(const std::vector<Cell>& cells) {
    for (const Cell& cell : cells) {
        // A cell across the whole table takes whatever width the table has, so it must not push
        // the columns apart.
        if (cell.span == std::ssize(least)) continue;
        const auto [word, line] = typesetter_.measure(cell.text, cell.style);
        // One freak word or endless remark must not squeeze all the other columns.
        const double liked_width = std::min(line, 110 * mm);
        // Text that may not wrap needs its full line, even beyond 110 mm. Its least width then
        // exceeds the liked one until finish() puts them in order.
        note(cell, cell.may_wrap ? std::min(word, 40 * mm) : line, liked_width, liked_width);
    }
}

// Has to run after all notes and before the widths are read. It keeps least <= liked <= roomy in
// each column, and settles twice because the spanning cells widen the three lists separately and
// may upset that order.
void ColumnNeeds::finish() {
    const auto settle = [this] {
        for (size_t i = 0; i < least.size(); ++i) {
            liked[i] = std::max(liked[i], least[i]);
            roomy[i] = std::max(roomy[i], liked[i]);
        }
    };
    settle();
    for (const Need& need : std::exchange(spanning_, {})) {
        widen(least, need.column, need.span, need.least + 2 * side_padding);
        widen(liked, need.column, need.span, need.liked + 2 * side_padding);
        widen(roomy, need.column, need.span, need.roomy + 4 * side_padding);
    }
    settle();
}

namespace {

class GridSetter {
public:
    GridSetter(Grid grid, Typesetter& typesetter, double width) : grid_(std::move(grid)), typesetter_(typesetter) {
        // Needs that come with the grid are taken as they are, so they must be finished already.
        // Otherwise only the heads and `cells` are measured here; rows from `cells_of` are not
        // looked at.
        if (!grid_.needs) {
            grid_.needs = std::make_shared<ColumnNeeds>(typesetter, grid_.shares.size());
            grid_.needs->note_heads(grid_.heads);
            for (const std::vector<Cell>& cells : grid_.cells) grid_.needs->note_row(cells);
            grid_.needs->finish();
        }
        // The lists are moved out of the shared object, so one ColumnNeeds serves a single setter.
        least_ = std::move(grid_.needs->least);
        liked_ = std::move(grid_.needs->liked);
        roomy_ = std::move(grid_.needs->roomy);
        grid_.needs = nullptr;
        share_out(width);
    }

    const Grid& grid() const { return grid_; }

    Strip heads() {
        Lengths heights;
        std::vector<Strip> texts;
        for (const HeadCell& cell : grid_.heads) {
            heights.resize(std::max<size_t>(heights.size(), cell.level + cell.levels));
            texts.push_back(cell.upwards ? upward_text(cell, width_of(cell)) : level_text(cell));
        }
        // Heads of one level set the heights first; those over several levels then add only what
        // is lacking, as with spanning cells in the columns.
        for (const bool spanning : {false, true}) {
            for (size_t i = 0; i < texts.size(); ++i) {
                const HeadCell& cell = grid_.heads[i];
                if ((cell.levels > 1) == spanning) widen(heights, cell.level, cell.levels, texts[i].height);
            }
        }
        Strip strip{.height = sum(heights), .tie = Tie::firm};
        QStringList words;
        for (size_t i = 0; i < texts.size(); ++i) {
            const HeadCell& cell = grid_.heads[i];
            const QRectF box(sum(widths_, 0, cell.column), sum(heights, 0, cell.level), width_of(cell),
                             sum(heights, cell.level, cell.levels));
            strip.add(texts[i], box.topLeft() + QPointF(0, (box.height() - texts[i].height) / 2));
            // The fill goes in before the frame of the same box, so that the frame is drawn over
            // it.
            strip.shapes.insert(strip.shapes.end(), {{box, Ink::head_fill}, {box, Ink::grid}});
            words << plain(cell.text);
        }
        strip.plain = words.join(" | ");
        return strip;
    }

    double height_of(size_t index) {
        return grid_.cells_of ? height_of(grid_.cells_of(index)) : height_of(grid_.cells[index]);
    }
    // Has to use the same width, style, wrapping and padding as set_text(), because pages are
    // divided by this height long before the row is drawn.
    double height_of(const std::vector<Cell>& cells) {
        double height = 0;
        for (const Cell& cell : cells) {
            const double width = width_of(cell) - 2 * side_padding * shrink_;
            height = std::max(height, typesetter_.height_of(cell.text, style_of(cell), width, cell.may_wrap));
        }
        return height + 2 * top_padding;
    }

    Strip row(const std::vector<Cell>& cells) { return row_of({}, cells); }
    Strip row(size_t index) {
        const GridRow& kept = grid_.rows[index];
        // `cells_of` is asked once for the height and again at each drawing, so it must give the
        // same cells for the same row every time.
        return grid_.cells_of ? row_of(kept, grid_.cells_of(index)) : row_of(kept, grid_.cells[index]);
    }

    std::vector<Cell> reminder(const QString& groups) const {
        Style style = grid_.style;
        style.italic = style.grey = true;
        return {{groups + " (продовження)", style, 0, int(widths_.size())}};
    }

private:
    Strip row_of(const GridRow& row, const std::vector<Cell>& cells) {
        Strip strip;
        strip.runs.reserve(cells.size());
        strip.shapes.reserve(cells.size() + 1);
        for (const Cell& cell : cells) {
            strip.height = std::max(strip.height, set_text(strip, cell, sum(widths_, 0, cell.column)));
            if (cell.column > 0) strip.plain += u" | ";
            strip.plain += plain(cell.text).trimmed();
        }
        if (row.fill) strip.shapes.push_back({{0, 0, sum(widths_), strip.height}, *row.fill});
        // Frames need a second pass, since the height of the row is known only after all its texts
        // are set.
        for (const Cell& cell : cells) {
            if (!cell.framed) continue;
            strip.shapes.push_back({{sum(widths_, 0, cell.column), 0, width_of(cell), strip.height}, Ink::grid});
        }
        return strip;
    }

    void share_out(double width) {
        const Lengths& shares = grid_.shares;
        // Tells how far the width lies between the liked and the roomy sums. With 300 liked, 500
        // roomy and 400 to fill it is 0.5, so a column with 100 and 160 gets 130. The divisor is
        // at least 1 in case both sums are equal.
        const double ease = std::clamp((width - sum(liked_)) / std::max(sum(roomy_) - sum(liked_), 1.0), 0.0, 1.0);
        for (size_t i = 0; i < shares.size(); ++i) liked_[i] = std::lerp(liked_[i], roomy_[i], ease);
        if (const double all_shares = sum(shares); all_shares > 0) {
            double left = width;
            // Columns without a share keep their liked width and the others divide the rest: of
            // 500 points with 200 taken, shares 1 and 2 get 100 and 200, but never less than their
            // least width.
            for (size_t i = 0; i < shares.size(); ++i) left -= shares[i] > 0 ? 0 : liked_[i];
            for (size_t i = 0; i < shares.size(); ++i) {
                if (shares[i] > 0) liked_[i] = std::max(least_[i], left * shares[i] / all_shares);
            }
        }
        const double least = sum(least_);
        const double liked = sum(liked_);
        // Slightly smaller type reads better than names broken at every word.
        const double bearable = std::min(least + (liked - least) * 0.4, std::max(least, width / 0.85));
        shrink_ = std::min(1.0, width / bearable);
        const double room = width / shrink_;
        for (size_t i = 0; i < shares.size(); ++i) {
            // `room` is the width before shrinking and is never below the least sum. If the liked
            // widths fit, they are stretched to fill it; otherwise each column goes the same part
            // of its way from least to liked. That branch has liked above room, so its divisor is
            // positive. Multiplied by the shrink factor, the columns add up to the given width.
            const double own = liked <= room + 0.01 ? liked_[i] * room / liked
                                                    : std::lerp(least_[i], liked_[i], (room - least) / (liked - least));
            widths_.push_back(own * shrink_);
        }
    }

    double width_of(const Cell& cell) const { return sum(widths_, cell.column, cell.span); }

    Style style_of(const Cell& cell) const {
        Style style = cell.style;
        style.size *= shrink_;
        return style;
    }

    // Returns the height of the cell with its padding, not the position below it. The padding at
    // the sides shrinks with the type, that above and below does not.
    double set_text(Drawing& drawing, const Cell& cell, double x) {
        const double padding = side_padding * shrink_;
        return 2 * top_padding + typesetter_.set(drawing, cell.text, style_of(cell), {x + padding, top_padding},
                                                 width_of(cell) - 2 * padding, cell.may_wrap);
    }

    Strip level_text(const Cell& cell) {
        Strip strip;
        strip.height = set_text(strip, cell, 0);
        return strip;
    }

    Strip upward_text(const Cell& cell, double width) {
        const Style style = style_of(cell);
        const double length =
            std::min(longest_upward_line * shrink_, typesetter_.measure(cell.text, style).longest_line);
        Strip strip{.height = length + 2 * side_padding};
        const double across = typesetter_.set(strip, cell.text, style, {}, length);
        for (Run& run : strip.runs) {
            // Turns the text to read from bottom to top, with its first line at the left. With
            // width 30, across 20 and a strip 66 high, a run at (0, 10) moves to (15, 63).
            run.start = {(width - across) / 2 + run.start.y(), strip.height - side_padding - run.start.x()};
            run.upwards = true;
        }
        return strip;
    }

    Grid grid_;
    Typesetter& typesetter_;
    Lengths least_;  ///< as ColumnNeeds has them
    Lengths liked_;
    Lengths roomy_;
    Lengths widths_;
    double shrink_ = 1;
};

/// The rows of a long table but its last, each with no more than its height until its page is drawn.
struct GridRun : StripRun {
    // Entry 0 of the reminders is for rows within no group and stays null, so `withins` of a long
    // table needs an entry there too.
    GridRun(std::shared_ptr<GridSetter> given, std::shared_ptr<const Strip> heads)
        : setter(std::move(given)), column_heads(std::move(heads)), reminders(setter->grid().withins.size()) {}

    size_t size() const override { return heights.size(); }
    double height(size_t row) const override { return heights[row]; }
    Tie tie(size_t row) const override { return setter->grid().rows[row].tie; }
    bool starts_page(size_t row) const override { return setter->grid().rows[row].starts_page; }
    std::array<std::shared_ptr<const Strip>, 2> heads(size_t row) const override {
        return {column_heads, reminders[setter->grid().rows[row].within]};
    }
    Drawing drawing(size_t row) const override { return setter->row(row); }

    std::shared_ptr<GridSetter> setter;
    std::shared_ptr<const Strip> column_heads;
    std::vector<double> heights;
    std::vector<std::shared_ptr<const Strip>> reminders;  ///< by the heads of the groups that a row is within
};

}  // namespace

// The typesetter is kept by reference for the drawing that is put off, so it must outlive the
// strips.
void set_grid(Grid given, Typesetter& typesetter, double width, Strips& strips) {
    const auto setter = std::make_shared<GridSetter>(std::move(given), typesetter, width);
    const Grid& grid = setter->grid();
    const auto heads = std::make_shared<const Strip>(setter->heads());
    if (!grid.heads.empty()) strips.push_back(*heads);
    const auto measured = [&](const GridRow& row, double height, std::function<Drawing()> draw) {
        return Strip{.height = height, .tie = row.tie, .starts_page = row.starts_page, .deferred = std::move(draw)};
    };
    const auto reminder_of = [&](const QString& groups) {
        const auto draw = [setter, groups] { return setter->row(setter->reminder(groups)); };
        return std::make_shared<const Strip>(measured({}, setter->height_of(setter->reminder(groups)), draw));
    };
    // A long table hands over its rows but the last as one run; the last is a strip of its own, so that what
    // follows the table may tie itself to it.
    const size_t in_run = grid.cells_of && grid.rows.size() > 1 ? grid.rows.size() - 1 : 0;
    std::shared_ptr<GridRun> run;
    if (in_run > 0) {
        run = std::make_shared<GridRun>(setter, heads);
        run->heights.reserve(in_run);
        strips.push_back({.run = run});
    } else if (grid.rows.size() > strips.size()) {
        // Many small tables in a row must not each move all the strips.
        strips.reserve(strips.size() + grid.rows.size() * 5 / 4);
    }
    std::shared_ptr<const Strip> reminder;
    quint32 within = 0;
    for (size_t i = 0; i < grid.rows.size(); ++i) {
        const GridRow& row = grid.rows[i];
        // A new reminder is needed only where the group changes. In a run, one made for the same
        // group earlier is used again.
        if (std::exchange(within, row.within) != row.within) {
            const bool made = run && run->reminders[within];
            reminder = within == 0 ? nullptr : made ? run->reminders[within] : reminder_of(grid.withins[within]);
        }
        if (i < in_run) {
            run->heights.push_back(setter->height_of(i));
            run->reminders[within] = reminder;
            continue;
        }
        strips.emplace_back(measured(row, setter->height_of(i), [setter, i] { return setter->row(i); })).heads = {
            heads, reminder};
    }
    // The last strip loses the tie that its row, or the heads of a table without rows, gave it. An
    // empty table has added nothing, and the last strip would then belong to something else or not
    // exist.
    if (!grid.heads.empty() || !grid.rows.empty()) strips.back().tie = Tie::none;
}

}  // namespace kriostor::layout
