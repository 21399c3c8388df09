/*
 * Turns the JSON description of a layout into functions that set it. read_block() reads a value
 * once, picks a reader by the key it finds, and wraps the result with what blocks have in common:
 * condition, style, gap, page break and ties. Calling the function appends strips to the caller's
 * list, with formulas worked out in the frame's scope. Nested blocks write to that same list,
 * except in a row, which sets its cells apart and merges them into one strip. The ties, gap marks
 * and page starts left on the strips are what paginate() goes by later.
 */
#include "platform/report/block.h"

#include "platform/report/operations.h"
#include "platform/text/error.h"

namespace kriostor::layout {
namespace {

// Sets a block into a list of its own and merges it into one strip. stacked() carries over
// drawings and heights but not ties, gap marks or page starts, so those have no effect inside a
// row.
Strip set_alone(const Block& block, const Frame& frame) {
    Strips strips;
    block(frame, strips);
    return stacked(strips);
}

Block read_text(const QJsonObject& source, const Names& names) {
    const Text words = parse_text(source["text"].toString(), names);
    const Text caption = parse_text(source["caption"].toString(), names);
    // A caption turns the underline on unless "underline" says otherwise, so a captioned line is
    // drawn even when its text comes out blank.
    const bool underlined = source["underline"].toBool(source.contains("caption"));
    return [=, may_wrap = source["wrap"].toBool(true)](const Frame& frame, Strips& strips) {
        const QString text = words(frame.scope);
        // A blank text without an underline adds no strip, and its caption is left out with it.
        if (!underlined && plain(text).trimmed().isEmpty()) return;
        Strip& strip = strips.emplace_back();
        strip.plain = plain(text);
        strip.height = frame.typesetter.set(strip, text, frame.style, {}, frame.width, may_wrap);
        // The underline is a shape of zero height as wide as the frame. RowItem::own_width() tells
        // lines from boxes by that zero height.
        if (underlined) strip.shapes.push_back({{0, strip.height, frame.width, 0}, Ink::grid});
        // The caption goes below the height reached so far, so the text must be set first. At size
        // 10 it is set in 7.2; at size 8 the product would be 5.76, and the floor of 6.5 holds.
        if (const QString below = caption(frame.scope); !below.isEmpty()) {
            // Small beside its line, but growing with a large print.
            const Style small{.size = std::max(6.5, frame.style.size * 0.72),
                              .serif = frame.style.serif,
                              .grey = true,
                              .align = Align::center};
            strip.height += frame.typesetter.set(strip, below, small, {0, strip.height + 0.5}, frame.width);
        }
        strip.height += frame.style.size * 0.2;
    };
}

Block read_stack(const QJsonObject& source, const Names& names) {
    std::vector<Block> blocks;
    for (const QJsonValue& item : as_list(source["stack"])) blocks.push_back(read_block(item, names));
    return [blocks](const Frame& frame, Strips& strips) {
        for (const Block& block : blocks) block(frame, strips);
    };
}

/// One of the blocks that stand side by side.
struct RowItem {
    // Exactly one of three widths results: "fit", a length such as "30mm", or a share given as a
    // number. A missing width is a share of 1. Other strings, even "3", and numbers that are zero
    // or negative end in the error.
    RowItem(const QJsonValue& source, const Names& names)
        : block(read_block(source, names)), shown(source["if"], names), fits(source["width"] == "fit") {
        const QString width = source["width"].toString();
        if (width.endsWith("mm")) length = width.chopped(2).toDouble() * mm;
        if (!fits && length <= 0) share = source["width"].toDouble(width.isEmpty() ? 1 : 0);
        if (!fits && length <= 0 && share <= 0) throw Error(QString("невідома ширина «%1»").arg(width));
    }

    // The width that the item asks for before sharing out: its length, 0 for a share, or the
    // measured width for "fit". Measuring sets the block once more than drawing does. The frame is
    // a copy, and its left alignment keeps inherited centring from pushing the right edge out to
    // the full width.
    double own_width(Frame frame, double padding) const {
        if (!fits) return length;
        frame.style.align = Align::left;
        const Strip strip = set_alone(block, frame);
        double right = 0;
        for (const Run& run : strip.runs) right = std::max(right, run.start.x() + run.width);
        for (const Shape& shape : strip.shapes) {
            // Lines of zero height span the whole frame, and counting them would make a "fit" cell
            // as wide as the row.
            if (shape.rect.height() > 0) right = std::max(right, shape.rect.right());
        }
        return right + 2 * padding;
    }

    Block block;
    Condition shown;
    bool fits;
    double length = 0;
    double share = 0;
};

// Sets its items in passes: first the widths they ask for, then their contents at the final
// widths, then their places, since a cell can sink only once the height of the row is known.
struct RowBlock {
    void operator()(const Frame& frame, Strips& strips) const {
        const double padding = border ? 1.2 * mm : 0;
        std::vector<std::pair<const RowItem*, double>> cells;
        double own = 0;
        double shares = 0;
        for (const RowItem& item : items) {
            if (!item.shown.holds(frame.scope)) continue;
            own += cells.emplace_back(&item, item.own_width(frame, padding)).second;
            shares += item.share;
        }
        // Without cells, size() - 1 below would wrap around to a huge number.
        if (cells.empty()) return;
        const double room = frame.width - spacing * double(cells.size() - 1);
        // Shrinks fixed and fitted cells that ask for too much, leaving at least 15% of the room
        // to shares if there are any. With a room of 100 and 120 asked for, they get 85 beside a
        // share and 100 without one. The lower bound of 1 avoids a division by zero when all cells
        // are shares.
        const double squeeze = std::min(1.0, room * (shares > 0 ? 0.85 : 1) / std::max(own, 1.0));
        const double spare = room - own * squeeze;

        Strips parts;
        Strip row;
        for (auto& [item, width] : cells) {
            // Writes the final width back into `cells`, where the placing loop reads it. A spare
            // of 15 split between shares 1 and 2 gives 5 and 10.
            width = item->share > 0 ? spare * item->share / shares : width * squeeze;
            parts.push_back(set_alone(item->block, {frame.scope, frame.typesetter, width - 2 * padding, frame.style}));
            row.height = std::max(row.height, parts.back().height + padding);
        }
        QStringList texts;
        double x = 0;
        for (size_t i = 0; i < cells.size(); ++i) {
            // The row is one padding taller than its tallest part, with 0.7 of that above and 0.3
            // below. In a row of 11.2 mm with padding 1.2, a part of 4 mm with sink 0.5 starts at
            // 0.84 + 3 = 3.84 mm.
            row.add(parts[i], {x + padding, padding * 0.7 + (row.height - padding - parts[i].height) * sink});
            if (border) row.shapes.push_back({{x, 0, cells[i].second, row.height}, Ink::grid});
            if (!parts[i].plain.isEmpty()) texts << parts[i].plain;
            x += cells[i].second + spacing;
        }
        // Replaces the text that add() has joined with line breaks, so that cells are parted by
        // bars.
        row.plain = texts.join(" | ");
        strips.push_back(std::move(row));
    }

    std::vector<RowItem> items;
    bool border;
    double spacing;
    double sink;  ///< 0 sets a low block at the top of the row, 1 at its bottom
};

Block read_row(const QJsonObject& source, const Names& names) {
    const bool border = source["border"].toBool();
    const qsizetype valign = QStringList{"top", "middle", "bottom"}.indexOf(source["valign"].toString("top"));
    if (valign < 0) throw Error(QString("невідоме вирівнювання «%1»").arg(source["valign"].toString()));
    // The place in the list, halved, is the sink: 0, 0.5 or 1. Bordered cells touch by default;
    // others stand 3 mm apart.
    RowBlock row{{}, border, source["spacing"].toDouble(border ? 0 : 3) * mm, double(valign) / 2};
    for (const QJsonValue& item : as_list(source["row"])) row.items.emplace_back(item, names);
    return row;
}

// Rewrites the pairs as a stack of rows and leaves the setting to read_stack(). A third element,
// if present, is the condition for showing that row.
Block read_fields(const QJsonObject& source, const Names& names) {
    // The unit matters: RowItem would take a bare number for a share.
    const QString width = QString("%1mm").arg(source["label_width"].toDouble(30));
    QJsonArray rows;
    for (const QJsonValue& field : as_list(source["fields"])) {
        if (field.toArray().size() < 2) throw Error("кожне з «fields» має бути парою: назва і значення");
        const QJsonObject label{{"text", field[0]}, {"width", width}, {"grey", true}};
        rows << QJsonObject{{"row", QJsonArray{label, field[1]}}, {"if", field[2]}, {"gap", rows.isEmpty() ? 0 : 0.8}};
    }
    return read_stack({{"stack", rows}}, names);
}

Block read_signature(const QJsonObject& source, const Names& names) {
    const QJsonValue width =
        source.contains("label_width") ? QString("%1mm").arg(source["label_width"].toDouble()) : QString("fit");
    // The widths 2 and 3 are shares, so the signing line gets two fifths of what the first cell
    // leaves and the name three fifths. toString() keeps the "text" key there when no name is
    // given; read_content() needs it to recognise the cell.
    const QJsonArray items{
        QJsonObject{{"text", source["sign"]}, {"width", width}},
        QJsonObject{{"text", ""}, {"caption", "(підпис)"}, {"width", 2}},
        QJsonObject{{"text", source["name"].toString()},
                    {"caption", source["caption"].toString("(прізвище, ініціали)")},
                    {"align", "center"},
                    {"wrap", false},
                    {"width", 3}},
    };
    return [row = read_row({{"row", items}, {"spacing", 2}}, names)](Frame frame, Strips& strips) {
        frame.width = std::min(frame.width, 125 * mm);
        strips.push_back(gap(5 * mm));
        // Holds the space to the signature row, so that a page does not end between them.
        strips.back().tie = Tie::firm;
        row(frame, strips);
    };
}

Block read_boxes(const QJsonObject& source, const Names& names) {
    const Text words = parse_text(source["boxes"].toString(), names);
    return [words, least = source["count"].toInt(1), at_left = source["fill"] == "left"](const Frame& frame,
                                                                                         Strips& strips) {
        Strip& strip = strips.emplace_back();
        strip.plain = plain(words(frame.scope));
        // `count` is a minimum: a longer text gets more boxes. With a count of 5, "123" is padded
        // after its end for "left" and before its start otherwise. The plain text stays unpadded.
        const QString letters = at_left ? strip.plain.leftJustified(least) : strip.plain.rightJustified(least);
        const double count = double(std::max<qsizetype>(letters.size(), 1));
        // Boxes narrow to fit the frame: at size 10 a side is 13.5, but 20 boxes in a width of 200
        // get 10 each.
        const double side = std::min(frame.style.size * 1.35, frame.width / count);
        const double spare = frame.width - side * count;
        double x = frame.style.align == Align::right ? spare : frame.style.align == Align::center ? spare / 2 : 0;
        Style style = frame.style;
        // The frame's alignment has already placed the whole group; within its box a letter is
        // centred.
        style.align = Align::center;
        for (const QChar& letter : letters) {
            strip.shapes.push_back({{x, 0, side, style.size * 1.45}, Ink::grid});
            frame.typesetter.set(strip, QStringView(&letter, 1), style, {x, style.size * 0.13}, side, false);
            x += side;
        }
        strip.height = style.size * 1.75;
    };
}

Block read_picture(const QJsonObject& source, const Names& names) {
    const Expression file = parse_expression(source["picture"].toString(), names);
    const double height = source["height"].toDouble(30) * mm;
    return [=, rise = source["rise"].toDouble() * mm](const Frame& frame, Strips& strips) {
        const Value picture = file(frame.scope);
        if (picture.is_empty()) return;
        // A raised picture overlaps the strip above, so both must land on one page. This comes
        // before emplace_back(), after which back() would be the picture's own strip.
        if (rise > 0 && !strips.empty()) strips.back().tie = Tie::firm;
        Strip& strip = strips.emplace_back();
        strip.pictures.push_back({{0, -rise, frame.width, height}, picture.bytes(), frame.style.align});
        // With height 30 and rise 10 the picture reaches from -10 to 20, so the strip takes up 20.
        strip.height = std::max(0.0, height - rise);
    };
}

Strip line_across(double width, double height, Ink ink) {
    Strip strip{.height = height};
    strip.shapes.push_back({{0, height / 2, width, 0}, ink});
    return strip;
}

Block read_rule(const QJsonObject& source, const Names&) {
    const Ink ink = source["rule"] == "cut" ? Ink::cut_line : source["rule"] == "thin" ? Ink::grid : Ink::rule;
    return [ink](const Frame& frame, Strips& strips) { strips.push_back(line_across(frame.width, 2 * mm, ink)); };
}

Block read_each(const QJsonObject& source, const Names& names) {
    const Selection selection(source, names);
    const std::vector<Expression> keys = selection.read_keys(source["each"]);
    // The body and what goes between are read with the selection's names, while "page_each" uses
    // the outer ones, as it is worked out before any row is visited.
    const Block body = read_block(as_list(source["body"]), selection.names());
    const Block between = read_block(as_list(source["between"]), selection.names());
    return [=, paged = Condition(source["page_each"], names)](const Frame& frame, Strips& strips) {
        const bool on_own_pages = paged.holds(frame.scope, false);
        const size_t start = strips.size();
        const auto set_one = [&] {
            const size_t first = strips.size();
            if (first > start) between(frame, strips);
            // Marked as gaps, these strips are dropped by paginate() when they would open a later
            // page.
            for (size_t i = first; i < strips.size(); ++i) strips[i].is_gap = true;
            body(frame, strips);
            tie_together(strips, first, Tie::loose);
            // The first group stays where it is; later ones begin a page. The size check covers a
            // group that has set nothing.
            if (on_own_pages && first > start && first < strips.size()) strips[first].starts_page = true;
            stop_when_enough(frame.scope, strips, start);
        };
        selection.visit(frame.scope, [&](const auto&) { selection.visit_groups(frame.scope, keys, set_one); });
    };
}

/// The key that tells a block's kind, the other keys that it may have, and how it is read.
struct BlockKind {
    const char* key;
    QString more_keys;
    Block (*read)(const QJsonObject&, const Names&);
};

Block read_content(const QJsonObject& source, const Names& names) {
    static const BlockKind kinds[] = {
        {"text", "underline caption wrap", read_text},
        {"stack", "", read_stack},
        {"row", "border spacing valign", read_row},
        {"fields", "label_width", read_fields},
        {"sign", "name caption label_width", read_signature},
        {"boxes", "count fill", read_boxes},
        {"picture", "height rise", read_picture},
        {"rule", "", read_rule},
        {"columns", table_keys + ' ' + selection_keys, read_table},
        {"each", "body between page_each " + selection_keys, read_each},
    };
    const QString common_keys = style_keys + " if gap width keep keep_next new_page";
    // The first kind in the table whose key is present wins. The key of a second kind is then not
    // among those passed to allow_keys().
    for (const BlockKind& kind : kinds) {
        if (!source.contains(kind.key)) continue;
        allow_keys(source, common_keys + ' ' + kind.key + ' ' + kind.more_keys);
        return kind.read(source, names);
    }
    allow_keys(source, common_keys);
    // An object without a kind still works through read_block(): with "gap" it is a space, with
    // "new_page" a page break.
    return [](const Frame&, Strips&) {};
}

}  // namespace

Block read_block(const QJsonValue& value, const Names& names) {
    if (value.isString()) return read_text({{"text", value}}, names);
    if (value.isArray()) return read_stack({{"stack", value}}, names);
    if (!value.isObject()) throw Error("блок має бути текстом, списком чи об'єктом");

    const QJsonObject source = value.toObject();
    // The frame is taken by value, so the style set here reaches the content but not the blocks
    // that follow.
    return [content = read_content(source, names), shown = Condition(source["if"], names),
            styling = Styling(source, names), new_page = Condition(source["new_page"], names),
            space = source["gap"].toDouble() * mm, keep = source["keep"].toBool(),
            keep_next = source["keep_next"].toBool()](Frame frame, Strips& strips) {
        if (!shown.holds(frame.scope)) return;
        frame.style = styling.over(frame.style, frame.scope);
        // The break is a strip of its own, added before `first` is taken, so the ties below leave
        // it out. paginate() keeps a gap that comes right after such a break.
        if (new_page.holds(frame.scope, false)) strips.push_back({.starts_page = true});
        const size_t first = strips.size();
        if (space > 0) strips.push_back(gap(space));
        content(frame, strips);
        // Nothing was set, so strips[first] does not exist and back() would belong to another
        // block.
        if (strips.size() == first) return;
        if (space > 0) strips[first].tie = Tie::firm;
        // Of three strips, "keep" ties the first to the second and the second to the third;
        // "keep_next" also ties the third to whatever follows.
        if (keep || keep_next) tie_together(strips, first, Tie::firm);
        if (keep_next) strips.back().tie = Tie::firm;
    };
}

// Values of other kinds leave the formula unset, and holds() then gives its caller's fallback. A
// literal false does set one, so it can override an inherited style.
Condition::Condition(const QJsonValue& source, const Names& names) {
    if (source.isBool()) formula_ = constant(source.toBool());
    if (source.isString()) formula_ = parse_expression(source.toString(), names);
}

Styling::Styling(const QJsonObject& source, const Names& names)
    : size_(source["size"].toDouble()),
      bold_(source["bold"], names),
      italic_(source["italic"], names),
      serif_(source["serif"], names),
      grey_(source["grey"], names) {
    // The index is cast to Align, so the names must stay in the order of its values.
    const qsizetype align = QStringList{"", "left", "center", "right"}.indexOf(source["align"].toString());
    if (align < 0) throw Error(QString("невідоме вирівнювання «%1»").arg(source["align"].toString()));
    align_ = static_cast<Align>(align);
}

// Conditions are worked out at each call, so a style can change from row to row. A size of zero or
// less inherits.
Style Styling::over(Style style, Scope& scope) const {
    return {size_ > 0 ? size_ : style.size,     bold_.holds(scope, style.bold),
            italic_.holds(scope, style.italic), serif_.holds(scope, style.serif),
            grey_.holds(scope, style.grey),     align_ == Align::automatic ? style.align : align_};
}

}  // namespace kriostor::layout
