#pragma once

// What is to be painted, free of any paint device. Lengths are in points.

#include <QRectF>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kriostor::layout {

inline constexpr double mm = 72 / 25.4;

enum class Align { automatic, left, center, right };

struct Style {
    double size = 9;
    bool bold = false;
    bool italic = false;
    bool serif = false;
    bool grey = false;
    Align align = Align::automatic;

    double line_height() const { return size * 1.2; }
};

/// Words on one line, in one type.
struct Run {
    QPointF start;  ///< on the base line
    double width;
    QString text;
    Style style;
    bool upwards = false;
};

enum class Ink : std::uint8_t { grid, rule, cut_line, head_fill, group_fill };

/// A frame, a fill or, when it has no height, a line.
struct Shape {
    QRectF rect;
    Ink ink;
};

struct Picture {
    QRectF rect;  ///< it is fitted into this, keeping its proportions
    QByteArray file;
    Align align;
};

struct Drawing {
    std::vector<Run> runs;
    std::vector<Shape> shapes;
    std::vector<Picture> pictures;
    QString plain;  ///< its texts, a line per row

    void add(const Drawing& other, QPointF offset);
};

/// How firmly a strip holds to the next. Either tie gives way when what it holds is taller than a page.
enum class Tie : std::uint8_t { none, loose, firm };

struct Strip;

/// The rows of a long table, measured but not drawn: a page is dealt them one at a time, and they are drawn only
/// when their page is.
class StripRun {
public:
    virtual ~StripRun() = default;
    virtual size_t size() const = 0;
    virtual double height(size_t row) const = 0;
    virtual Tie tie(size_t row) const = 0;
    virtual bool starts_page(size_t row) const = 0;
    virtual std::array<std::shared_ptr<const Strip>, 2> heads(size_t row) const = 0;
    virtual Drawing drawing(size_t row) const = 0;
};

/// A slice of the page's width that is not parted between pages.
struct Strip : Drawing {
    double height = 0;
    Tie tie = Tie::none;
    bool starts_page = false;
    bool is_gap = false;  ///< dropped at the top of a page
    /// Printed above it when it comes first on a page: the heads of its columns and of its groups.
    std::array<std::shared_ptr<const Strip>, 2> heads;
    /// A table's row is only measured when the report is laid out. It is blank then, and this draws it.
    std::function<Drawing()> deferred;
    /// Stands for these rows, one under the other, and is none itself. Its tie holds each of them at least as
    /// firmly, it is a gap if they are, and starting a page is its first row's.
    std::shared_ptr<const StripRun> run;

    void draw_on(Drawing& drawing, QPointF offset) const;
};
using Strips = std::vector<Strip>;

/// A page whose strips have their places. It is drawn only when it is looked at or printed.
struct Sheet {
    /// Of a strip that is drawn later, such as a table's row, only what draws it is kept; of the rows of a run, which
    /// of them the page has.
    struct Placed {
        Placed(Strip strip, QPointF corner);
        Placed(std::shared_ptr<const Strip> shared, QPointF at) : corner(at), strip(std::move(shared)) {}

        /// Rows of a run that follow each other down the page, the first `top` below `corner`.
        Placed(std::shared_ptr<const StripRun> run, size_t row, QPointF corner, double top);

        QPointF corner;
        std::function<Drawing()> deferred;
        std::shared_ptr<const Strip> strip;  ///< unless it is drawn later; the heads of a table are shared
        std::shared_ptr<const StripRun> run;
        size_t first_row = 0;
        size_t row_count = 0;
        double top = 0;
    };
    std::vector<Placed> strips;

    Drawing drawing() const;
};

Strip gap(double height);
Strip stacked(const Strips& strips);
/// Ties the strips from `first` on to each other.
void tie_together(Strips& strips, size_t first, Tie tie);
/// Deals strips out on pages that have `height` for them below `corner`. There is always a page.
std::vector<Sheet> paginate(Strips strips, QPointF corner, double height);

}  // namespace kriostor::layout
