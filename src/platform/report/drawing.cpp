#include "platform/report/drawing.h"

namespace kriostor::layout {
namespace {

/// The strips to be dealt out, with the rows of their runs in their places.
class Dealt {
public:
    /// A strip, or a row of its run.
    struct At {
        size_t strip = 0;
        size_t row = 0;
    };

    explicit Dealt(Strips& strips) : strips_(strips) {}

    bool ends(At at) const { return at.strip >= strips_.size(); }
    At next(At at) const {
        const Strip& strip = strips_[at.strip];
        return strip.run && at.row + 1 < strip.run->size() ? At{at.strip, at.row + 1} : At{at.strip + 1, 0};
    }
    const StripRun* run(At at) const { return strips_[at.strip].run.get(); }
    double height(At at) const { return run(at) ? run(at)->height(at.row) : strips_[at.strip].height; }
    Tie tie(At at) const {
        const Strip& strip = strips_[at.strip];
        return strip.run ? std::max(strip.tie, strip.run->tie(at.row)) : strip.tie;
    }
    bool starts_page(At at) const {
        const Strip& strip = strips_[at.strip];
        return strip.run ? strip.run->starts_page(at.row) || (at.row == 0 && strip.starts_page) : strip.starts_page;
    }

    /// The strip itself; a row of a run as a strip with nothing drawn, which its run draws.
    Strip take(At at) {
        Strip& strip = strips_[at.strip];
        if (!strip.run) return std::move(strip);
        return {.height = strip.run->height(at.row),
                .tie = tie(at),
                .starts_page = starts_page(at),
                .is_gap = strip.is_gap,
                .heads = strip.run->heads(at.row)};
    }

    /// The height of the strips that are tied to `first`; it stops counting beyond `limit`.
    double tied_height(At first, Tie least, double limit) const {
        double height = this->height(first);
        for (At at = first; height <= limit && tie(at) >= least;) {
            const At below = next(at);
            if (ends(below) || starts_page(below)) break;
            height += this->height(below);
            at = below;
        }
        return height;
    }

    /// The room that must be left on a page for a strip to go there, below one that is tied to it so firmly.
    double room_needed(At at, std::optional<Tie> above, double fresh_page) const {
        for (const Tie tie : {Tie::loose, Tie::firm}) {
            if (above && *above >= tie) continue;
            if (const double height = tied_height(at, tie, fresh_page); height <= fresh_page) return height;
        }
        constexpr double a_few_lines = 20 * mm;
        return height(at) <= fresh_page ? height(at) : a_few_lines;
    }

private:
    Strips& strips_;
};

/// Takes the lines that fit into `room` off the top of a strip that is taller than a page.
Drawing cut_top(Strip& strip, double room) {
    if (strip.deferred) static_cast<Drawing&>(strip) = std::exchange(strip.deferred, nullptr)();
    const auto fits = [room](const Run& run) { return run.start.y() + run.style.size * 0.3 <= room; };
    double cut = room;
    for (const Run& run : strip.runs) {
        if (!fits(run)) cut = std::min(cut, std::max(room / 2, run.start.y() - run.style.line_height()));
    }
    Drawing top{.plain = strip.plain};
    Drawing rest;
    for (const Run& run : strip.runs) (fits(run) ? top : rest).runs.push_back(run);
    for (const Picture& picture : strip.pictures) (picture.rect.top() < cut ? top : rest).pictures.push_back(picture);
    for (const Shape& shape : strip.shapes) {
        const QRectF& rect = shape.rect;
        if (rect.top() < cut) {
            top.shapes.push_back({{rect.topLeft(), QPointF(rect.right(), std::min(rect.bottom(), room))}, shape.ink});
        }
        if (rect.bottom() >= cut) {
            rest.shapes.push_back({{QPointF(rect.left(), std::max(rect.top(), cut)), rect.bottomRight()}, shape.ink});
        }
    }
    static_cast<Drawing&>(strip) = {};
    strip.add(rest, {0, -cut});
    strip.height -= cut;
    return top;
}

}  // namespace

void Drawing::add(const Drawing& other, QPointF offset) {
    for (const Run& run : other.runs) runs.emplace_back(run).start += offset;
    for (const Shape& shape : other.shapes) shapes.emplace_back(shape).rect.translate(offset);
    for (const Picture& picture : other.pictures) pictures.emplace_back(picture).rect.translate(offset);
    if (!plain.isEmpty() && !other.plain.isEmpty()) plain += '\n';
    plain += other.plain;
}

void Strip::draw_on(Drawing& drawing, QPointF offset) const {
    deferred ? drawing.add(deferred(), offset) : drawing.add(*this, offset);
}

Sheet::Placed::Placed(Strip given, QPointF at) : corner(at) {
    if (given.deferred) {
        deferred = std::move(given.deferred);
    } else {
        strip = std::make_shared<const Strip>(std::move(given));
    }
}

Sheet::Placed::Placed(std::shared_ptr<const StripRun> given, size_t row, QPointF at, double below)
    : corner(at), run(std::move(given)), first_row(row), row_count(1), top(below) {}

Drawing Sheet::drawing() const {
    Drawing whole;
    for (const Placed& placed : strips) {
        if (placed.run) {
            // The rows are placed as the pages were dealt, each below the one before.
            double y = placed.top;
            for (size_t row = placed.first_row; row < placed.first_row + placed.row_count; ++row) {
                whole.add(placed.run->drawing(row), placed.corner + QPointF(0, y));
                y += placed.run->height(row);
            }
        } else if (placed.deferred) {
            whole.add(placed.deferred(), placed.corner);
        } else {
            placed.strip->draw_on(whole, placed.corner);
        }
    }
    return whole;
}

Strip gap(double height) {
    return {.height = height, .is_gap = true};
}

Strip stacked(const Strips& strips) {
    Strip whole;
    for (const Strip& strip : strips) {
        if (!strip.run) {
            strip.draw_on(whole, {0, whole.height});
            whole.height += strip.height;
            continue;
        }
        for (size_t row = 0; row < strip.run->size(); ++row) {
            whole.add(strip.run->drawing(row), {0, whole.height});
            whole.height += strip.run->height(row);
        }
    }
    return whole;
}

void tie_together(Strips& strips, size_t first, Tie tie) {
    for (size_t i = first; i + 1 < strips.size(); ++i) strips[i].tie = std::max(strips[i].tie, tie);
}

std::vector<Sheet> paginate(Strips strips, QPointF corner, double height) {
    // Two more places are left for the page's head and foot.
    constexpr size_t usual_page = 64;
    std::vector<Sheet> pages(1);
    pages.back().strips.reserve(std::min(strips.size(), usual_page) + 2);
    double y = 0;
    const auto place = [&](Strip strip) {
        const double strip_height = strip.height;
        pages.back().strips.emplace_back(std::move(strip), corner + QPointF(0, y));
        y += strip_height;
    };
    // A row of a run that follows the one above it on the page joins it.
    const auto place_row = [&](const std::shared_ptr<const StripRun>& run, size_t row, double row_height) {
        std::vector<Sheet::Placed>& placed = pages.back().strips;
        if (!placed.empty() && placed.back().run == run && placed.back().first_row + placed.back().row_count == row) {
            ++placed.back().row_count;
        } else {
            placed.emplace_back(run, row, corner, y);
        }
        y += row_height;
    };
    Dealt dealt(strips);
    // What the strip above was: how firmly it holds to this one, and whether it was an empty break of the page.
    std::optional<Tie> above;
    bool follows_page_break = false;
    for (Dealt::At at; !dealt.ends(at); at = dealt.next(at)) {
        const std::shared_ptr<const StripRun>& run = strips[at.strip].run;
        Strip strip = dealt.take(at);
        const Tie tie = strip.tie;
        const bool is_break = strip.starts_page && strip.height == 0;
        double head_height = 0;
        for (const auto& head : strip.heads) head_height += head ? head->height : 0;
        if (head_height > height / 2) {
            strip.heads = {};
            head_height = 0;
        }
        const auto turn_page = [&] {
            const size_t usual_count = std::min(pages.back().strips.size(), strips.size() - at.strip) + 4;
            pages.emplace_back().strips.reserve(usual_count);
            y = 0;
            for (const std::shared_ptr<const Strip>& head : strip.heads) {
                if (!head) continue;
                pages.back().strips.emplace_back(head, corner + QPointF(0, y));
                y += head->height;
            }
        };
        if (y > 0 && (strip.starts_page || y + dealt.room_needed(at, above, height - head_height) > height)) {
            turn_page();
        }
        const bool dropped = strip.is_gap && y == 0 && pages.size() > 1 && !follows_page_break;
        above = tie;
        follows_page_break = is_break;
        if (dropped) continue;
        bool is_whole = true;
        while (y + strip.height > height) {
            if (run && is_whole) strip.deferred = [run, row = at.row] { return run->drawing(row); };
            place({cut_top(strip, height - y)});
            turn_page();
            is_whole = false;
        }
        // What the next strips ask of this one, its height and its ties, outlasts the move.
        if (run && is_whole) {
            place_row(run, at.row, strip.height);
        } else {
            place(std::move(strip));
        }
    }
    if (y == 0 && pages.size() > 1) pages.pop_back();
    return pages;
}

}  // namespace kriostor::layout
