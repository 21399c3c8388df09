#include "platform/report/grid.h"

#include <numeric>

namespace kriostor::layout {
namespace {

constexpr double side_padding = 3;
constexpr double top_padding = 1.8;
constexpr double longest_upward_line = 28 * mm;

using Lengths = std::vector<double>;

double sum(const Lengths& lengths, int first = 0, int count = -1) {
    return std::accumulate(lengths.begin() + first, count < 0 ? lengths.end() : lengths.begin() + first + count, 0.0);
}

/// Makes some neighbours add up to at least `needed`.
void widen(Lengths& lengths, int first, int count, double needed) {
    const double lack = needed - sum(lengths, first, count);
    for (int i = first; lack > 0 && i < first + count; ++i) lengths[i] += lack / count;
}

class GridSetter {
public:
    GridSetter(Grid grid, Typesetter& typesetter, double width)
        : grid_(std::move(grid)),
          typesetter_(typesetter),
          least_(grid_.shares.size(), 4 * side_padding),
          liked_(least_),
          roomy_(least_) {
        for (const bool spanning : {false, true}) note_needs(spanning);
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
            strip.shapes.insert(strip.shapes.end(), {{box, Ink::head_fill}, {box, Ink::grid}});
            words << plain(cell.text);
        }
        strip.plain = words.join(" | ");
        return strip;
    }

    double height_of(const GridRow& row) {
        double height = 0;
        for (const Cell& cell : row.cells) {
            const double width = width_of(cell) - 2 * side_padding * shrink_;
            height = std::max(height, typesetter_.height_of(cell.text, style_of(cell), width, cell.may_wrap));
        }
        return height + 2 * top_padding;
    }

    Strip row(const GridRow& row) {
        Strip strip;
        strip.runs.reserve(row.cells.size());
        strip.shapes.reserve(row.cells.size() + 1);
        for (const Cell& cell : row.cells) {
            strip.height = std::max(strip.height, set_text(strip, cell, sum(widths_, 0, cell.column)));
            if (cell.column > 0) strip.plain += u" | ";
            strip.plain += plain(cell.text).trimmed();
        }
        if (row.fill) strip.shapes.push_back({{0, 0, sum(widths_), strip.height}, *row.fill});
        for (const Cell& cell : row.cells) {
            if (!cell.framed) continue;
            strip.shapes.push_back({{sum(widths_, 0, cell.column), 0, width_of(cell), strip.height}, Ink::grid});
        }
        return strip;
    }

    GridRow reminder(const QString& groups) const {
        Style style = grid_.style;
        style.italic = style.grey = true;
        return {{{groups + " (продовження)", style, 0, int(widths_.size())}}};
    }

private:
    void note_needs(bool spanning) {
        const auto note = [&](const Cell& cell, double least, double liked, double roomy) {
            widen(least_, cell.column, cell.span, least + 2 * side_padding);
            widen(liked_, cell.column, cell.span, liked + 2 * side_padding);
            widen(roomy_, cell.column, cell.span, roomy + 4 * side_padding);
        };
        for (const HeadCell& cell : grid_.heads) {
            if ((cell.span > 1) != spanning) continue;
            const auto [word, line] = typesetter_.measure(cell.text, cell.style);
            if (cell.upwards) {
                Drawing scratch;
                const double across = typesetter_.set(scratch, cell.text, cell.style, {}, longest_upward_line);
                note(cell, across - side_padding, across, across);
            } else {
                note(cell, word, std::max(word, line / 2.5), std::max(line * 0.65, std::min(line, 22 * mm)));
            }
        }
        for (const GridRow& row : grid_.rows) {
            for (const Cell& cell : row.cells) {
                if ((cell.span > 1) != spanning || cell.span == std::ssize(least_)) continue;
                const auto [word, line] = typesetter_.measure(cell.text, cell.style);
                // One freak word or endless remark must not squeeze all the other columns.
                const double liked = std::min(line, 110 * mm);
                note(cell, cell.may_wrap ? std::min(word, 40 * mm) : line, liked, liked);
            }
        }
        for (size_t i = 0; i < least_.size(); ++i) {
            liked_[i] = std::max(liked_[i], least_[i]);
            roomy_[i] = std::max(roomy_[i], liked_[i]);
        }
    }

    void share_out(double width) {
        const Lengths& shares = grid_.shares;
        const double ease = std::clamp((width - sum(liked_)) / std::max(sum(roomy_) - sum(liked_), 1.0), 0.0, 1.0);
        for (size_t i = 0; i < shares.size(); ++i) liked_[i] = std::lerp(liked_[i], roomy_[i], ease);
        if (const double all_shares = sum(shares); all_shares > 0) {
            double left = width;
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
            run.start = {(width - across) / 2 + run.start.y(), strip.height - side_padding - run.start.x()};
            run.upwards = true;
        }
        return strip;
    }

    const Grid grid_;
    Typesetter& typesetter_;
    Lengths least_;  ///< with these widths no word or number is broken
    Lengths liked_;  ///< with these no row is wrapped
    Lengths roomy_;  ///< and with these the heads are low and the figures have air
    Lengths widths_;
    double shrink_ = 1;
};

}  // namespace

void set_grid(Grid given, Typesetter& typesetter, double width, Strips& strips) {
    const auto setter = std::make_shared<GridSetter>(std::move(given), typesetter, width);
    const Grid& grid = setter->grid();
    const auto heads = std::make_shared<const Strip>(setter->heads());
    if (!grid.heads.empty()) strips.push_back(*heads);
    const auto measured = [&](const GridRow& row, std::function<Drawing()> draw) {
        return Strip{.height = setter->height_of(row),
                     .tie = row.tie,
                     .starts_page = row.starts_page,
                     .deferred = std::move(draw)};
    };
    const auto reminder_of = [&](const QString& groups) {
        const auto draw = [setter, groups] { return setter->row(setter->reminder(groups)); };
        return std::make_shared<const Strip>(measured(setter->reminder(groups), draw));
    };
    // Many small tables in a row must not each move all the strips.
    if (grid.rows.size() > strips.size()) strips.reserve(strips.size() + grid.rows.size() * 5 / 4);
    std::shared_ptr<const Strip> reminder;
    QString within;
    for (const GridRow& row : grid.rows) {
        if (std::exchange(within, row.within) != row.within)
            reminder = within.isEmpty() ? nullptr : reminder_of(within);
        strips.emplace_back(measured(row, [setter, &row] { return setter->row(row); })).heads = {heads, reminder};
    }
    if (!grid.heads.empty() || !grid.rows.empty()) strips.back().tie = Tie::none;
}

}  // namespace kriostor::layout
