#include "platform/report/drawing.h"

namespace kriostor::layout {
namespace {

/// The height of the strips that are tied to `first`; it stops counting beyond `limit`.
double tied_height(const Strips& strips, size_t first, Tie tie, double limit) {
    double height = strips[first].height;
    for (size_t i = first; i + 1 < strips.size() && strips[i].tie >= tie && height <= limit; ++i) {
        if (strips[i + 1].starts_page) break;
        height += strips[i + 1].height;
    }
    return height;
}

/// The room that must be left on a page for a strip to go there.
double room_needed(const Strips& strips, size_t index, double fresh_page) {
    for (const Tie tie : {Tie::loose, Tie::firm}) {
        if (index > 0 && strips[index - 1].tie >= tie) continue;
        if (const double height = tied_height(strips, index, tie, fresh_page); height <= fresh_page) return height;
    }
    constexpr double a_few_lines = 20 * mm;
    return strips[index].height <= fresh_page ? strips[index].height : a_few_lines;
}

/// A gap there is meant, as on a title page.
bool follows_page_break(const Strips& strips, size_t index) {
    return index > 0 && strips[index - 1].starts_page && strips[index - 1].height == 0;
}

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
        strip = std::make_unique<const Strip>(std::move(given));
    }
}

Drawing Sheet::drawing() const {
    Drawing whole;
    for (const Placed& placed : strips) {
        placed.deferred ? whole.add(placed.deferred(), placed.corner) : placed.strip->draw_on(whole, placed.corner);
    }
    return whole;
}

Strip gap(double height) {
    return {.height = height, .is_gap = true};
}

Strip stacked(const Strips& strips) {
    Strip whole;
    for (const Strip& strip : strips) {
        strip.draw_on(whole, {0, whole.height});
        whole.height += strip.height;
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
    for (size_t i = 0; i < strips.size(); ++i) {
        Strip& strip = strips[i];
        double head_height = 0;
        for (const auto& head : strip.heads) head_height += head ? head->height : 0;
        if (head_height > height / 2) {
            strip.heads = {};
            head_height = 0;
        }
        const auto turn_page = [&] {
            const size_t usual_count = std::min(pages.back().strips.size(), strips.size() - i) + 4;
            pages.emplace_back().strips.reserve(usual_count);
            y = 0;
            for (const auto& head : strip.heads) {
                if (head) place(*head);
            }
        };
        if (y > 0 && (strip.starts_page || y + room_needed(strips, i, height - head_height) > height)) turn_page();
        if (strip.is_gap && y == 0 && pages.size() > 1 && !follows_page_break(strips, i)) continue;
        while (y + strip.height > height) {
            place({cut_top(strip, height - y)});
            turn_page();
        }
        // What the next strips ask of this one, its height and its ties, outlasts the move.
        place(std::move(strip));
    }
    if (y == 0 && pages.size() > 1) pages.pop_back();
    return pages;
}

}  // namespace kriostor::layout
