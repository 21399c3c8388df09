/*
 * Turns a report and its layout into pages. The layout is read once into blocks; these are then
 * set for each document, that is, each group of the report's rows, giving strips that are broken
 * into sheets, and heads and feet are added once the number of sheets is known. Documents may
 * share pages or have pages of their own; in the latter case a long printout keeps only some of
 * its sheets and makes the others again on demand. All of this works through one scope, whose
 * cursors and page numbers are state that every step reads and changes.
 */
#include "platform/report/pages.h"

#include <QFileInfo>
#include <QMarginsF>
#include <deque>

#include "platform/report/block.h"
#include "platform/text/error.h"

namespace kriostor {
namespace {

using namespace layout;

// As the scope's `enough_rows`, this means that the whole printout is wanted, not just its first
// page.
constexpr size_t no_limit = std::numeric_limits<size_t>::max();
/// Even rows of the smallest type fill more than a page with so many.
constexpr size_t rows_past_a_page = 300;

QSizeF paper_of(const QJsonObject& source) {
    static const std::map<QString, QSizeF> papers = {{"A3", {297, 420}}, {"A4", {210, 297}}, {"A5", {148, 210}}};
    const auto paper = papers.find(source["paper"].toString("A4"));
    if (paper == papers.end()) throw Error(QString("невідомий папір «%1»").arg(source["paper"].toString()));
    return (source["landscape"].toBool() ? paper->second.transposed() : paper->second) * mm;
}

/// The wider margin is on the side that is filed.
QMarginsF margins_of(const QJsonObject& source) {
    const QJsonValue given = source["margins"];
    const QMarginsF usual = source["landscape"].toBool() ? QMarginsF(10, 15, 10, 8) : QMarginsF(18, 12, 10, 8);
    // Left, top, right, bottom; each one not given keeps its usual width, so [20] on an upright
    // page means 20, 12, 10, 8.
    return QMarginsF(given[0].toDouble(usual.left()), given[1].toDouble(usual.top()), given[2].toDouble(usual.right()),
                     given[3].toDouble(usual.bottom())) *
           mm;
}

/// All that comes before "after", as blocks.
QJsonArray main_blocks(const QJsonObject& source) {
    const double size = source["size"].toDouble(Style().size);
    QJsonArray blocks = as_list(source["above"]);
    if (source.contains("title")) {
        blocks << QJsonObject{{"text", source["title"]},
                              {"size", size + 4},
                              {"bold", true},
                              {"align", "center"},
                              {"gap", blocks.isEmpty() ? 0 : 3}};
    }
    blocks << QJsonObject{{"stack", as_list(source["subtitle"])}, {"size", size + 1}, {"align", "center"}};
    // The subtitle's stack is added even when empty, so it takes a second block to show that
    // something stands above.
    const bool has_heading = blocks.size() > 1;
    const QJsonArray before = as_list(source["before"]);
    if (!before.isEmpty()) blocks << QJsonObject{{"stack", before}, {"gap", has_heading ? 3 : 0}};
    if (QJsonObject table = only_keys(source, table_keys + ' ' + selection_keys); !table.isEmpty()) {
        table["gap"] = has_heading || !before.isEmpty() ? 3 : 0;
        blocks << table;
    }
    // Goes in as a single item, an array of its own.
    return blocks << as_list(source["body"]);
}

/// The blocks of one document, with the signatures tied to the last lines above them.
Block read_body(const QJsonObject& source, const Names& names) {
    const QJsonObject after{{"stack", as_list(source["after"])}, {"gap", 3}};
    return [main = read_block(main_blocks(source), names), closing = read_block(after, names),
            has_closing = source.contains("after")](const Frame& frame, Strips& strips) {
        main(frame, strips);
        // The last strip of the main part, or 0 if there is none, without going below zero. With 5
        // strips and 2 of signatures, strips 4 to 6 are tied, so that signatures do not stand
        // alone on a page.
        const size_t last = std::max<size_t>(strips.size(), 1) - 1;
        if (has_closing) closing(frame, strips);
        tie_together(strips, last, Tie::firm);
    };
}

QJsonValue page_foot_of(const QJsonObject& source) {
    // An empty list given here counts too: it leaves the pages without the usual foot.
    if (source.contains("page_foot")) return as_list(source["page_foot"]);
    const QJsonObject title{{"text", source["title"].toString(source["caption"].toString())},
                            {"if", "page() > 1"},
                            {"wrap", false},
                            {"width", 4}};
    const QJsonObject number{{"text", "Сторінка {page()} з {pages()}"}, {"align", "right"}};
    return QJsonObject{{"row", QJsonArray{title, number}}, {"size", 7.5}, {"grey", true}, {"bold", false}, {"gap", 2}};
}

void append(std::vector<Sheet>& sheets, std::vector<Sheet> more) {
    sheets.insert(sheets.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

// Everything read from the layout, ready to be set for any document. What belongs to one run, such
// as cursors and page numbers, is in the scope it is given.
class Layout {
public:
    Layout(const QJsonObject& source, const Names& names)
        : paper_(paper_of(source)),
          area_(QRectF({}, paper_).marginsRemoved(margins_of(source))),
          styling_(source, names),
          title_(parse_text(source["caption"].toString(source["title"].toString()), names)),
          file_name_(
              parse_text(source["file"].toString(source["title"].toString(source["caption"].toString())), names)),
          body_(read_body(source, names)),
          page_head_(read_block(as_list(source["page_head"]), names)),
          page_foot_(read_block(page_foot_of(source), names)),
          documents_({}, names),
          keys_(documents_.read_keys(source["each"])),
          page_each_(source["page_each"], names) {
        // "let" is allowed though nothing here reads it: read() has used it and left it in the
        // source.
        allow_keys(source, "paper landscape margins let caption file above title subtitle before body after page_head "
                           "page_foot each page_each " +
                               style_keys + ' ' + table_keys + ' ' + selection_keys);
    }

    /// Where a document on pages of its own starts, for laying it out again.
    struct Start {
        size_t first_row = 0;  ///< among the rows of the report that are printed
        size_t row_count = 0;
        int number = 1;
        int page = 1;  ///< what page() and pages() told before it
        int pages = 1;
    };
    /// Takes the pages of a document on pages of its own, instead of the printout.
    using TakeApart = std::function<void(const Start&, std::vector<Sheet>)>;

    void set(Scope& scope, Pages& pages, const TakeApart& take_apart = {}) const {
        pages.title = plain(title_(scope));
        pages.file_name = plain(file_name_(scope));
        pages.paper = paper_;
        const Frame frame{scope, *pages.typesetter, area_.width(), styling_.over({}, scope)};
        const bool on_own_pages = page_each_.holds(scope);
        // Sheets are handed over only in a full run; for a first page alone they go straight into
        // `pages`.
        const bool apart = on_own_pages && take_apart && scope.enough_rows == no_limit;
        bool any_apart = false;
        Strips strips;
        try {
            documents_.visit_groups(scope, keys_, [&] {
                // The first document on pages of its own is whole, and so is its first page.
                if (!pages.sheets.empty() && scope.enough_rows != no_limit) throw EnoughForFirstPage();
                // Above 0 only where documents share pages, as otherwise the strips are handed on
                // after each document. A cut line then parts this one from the last.
                const size_t first = strips.size();
                if (first > 0) {
                    strips.push_back(gap(8 * mm));
                    strips.back().shapes.push_back({{0, 4 * mm, frame.width, 0}, Ink::cut_line});
                }
                const Cursor& cursor = documents_.cursor(scope);
                // Noted before the body is set: add_sheets() changes page() and pages() for the
                // heads and feet, and laying out again must begin with the numbers the body saw.
                const Start start{size_t(cursor.group.rows.data() - cursor.all.rows.data()), cursor.group.rows.size(),
                                  cursor.group_number, scope.page, scope.pages};
                body_(frame, strips);
                if (apart) {
                    any_apart = true;
                    return take_apart(start, add_sheets(frame, std::exchange(strips, {})));
                }
                if (on_own_pages) return append(pages.sheets, add_sheets(frame, std::exchange(strips, {})));
                tie_together(strips, first, Tie::loose);
                stop_when_enough(scope, strips, 0);
            });
            // A report with no rows still gets its title and the rest of the body.
            if (scope.cursors[0].all.rows.empty()) body_(frame, strips);
        } catch (const EnoughForFirstPage&) {
            pages.is_whole = false;
        }
        // Still empty when the documents share pages, or there were none. Without `any_apart`,
        // documents already taken elsewhere would be followed by a needless sheet.
        if (pages.sheets.empty() && !any_apart) {
            append(pages.sheets, add_sheets(frame, std::move(strips), !scope.has_stopped));
        }
    }

    /// The pages of the document that starts at `start`, as set() gave them.
    std::vector<Sheet> again(Scope& scope, Typesetter& typesetter, const Start& start) const {
        const Frame frame{scope, typesetter, area_.width(), styling_.over({}, scope)};
        Cursor& cursor = documents_.cursor(scope);
        const Cursor before = cursor;
        // Puts the cursor on the document's rows as a group, found by the place noted in set().
        // `all` is read from the saved cursor, because that place is counted from its start.
        cursor.enter(scope.range(before.all.rows.subspan(start.first_row, start.row_count)));
        cursor.group_number = start.number;
        scope.page = start.page;
        scope.pages = start.pages;
        try {
            Strips strips;
            body_(frame, strips);
            std::vector<Sheet> sheets = add_sheets(frame, std::move(strips));
            cursor = before;
            return sheets;
        } catch (...) {
            // The cursor is shared by all documents, so it is put back on this way out as well;
            // otherwise a failed page would spoil the next one asked for.
            cursor = before;
            throw;
        }
    }

private:
    static Strip on_page(const Block& block, const Frame& frame, int page, int pages) {
        // Must be set before the block runs, since its formulas read them through page() and
        // pages().
        frame.scope.page = page;
        frame.scope.pages = pages;
        Strips strips;
        block(frame, strips);
        return stacked(strips);
    }

    static double room_for(const Block& block, const Frame& frame) {
        // The first page may differ from the later ones, as the usual foot shows the title only
        // from page 2. The higher of the two is kept free on every page, so that all bodies have
        // the same room.
        return std::max(on_page(block, frame, 1, 2).height, on_page(block, frame, 2, 2).height);
    }

    /// Of strips that end before their document does, only the first page is kept, and a head or foot that tells
    /// the number of pages is left off it.
    std::vector<Sheet> add_sheets(const Frame& frame, Strips strips, bool are_whole = true) const {
        const double head_room = room_for(page_head_, frame);
        const double foot_room = room_for(page_foot_, frame);
        // An upright A4 page with the usual margins has 297 - 12 - 8 = 277 mm; a foot of 10 mm and
        // no head leave 267.
        const double body_room = area_.height() - head_room - foot_room;
        if (body_room < 50 * mm) throw Error("поля й колонтитули не лишають місця на сторінці");
        std::vector<Sheet> sheets = paginate(std::move(strips), area_.topLeft() + QPointF(0, head_room), body_room);
        const int count = are_whole ? int(sheets.size()) : 1;
        sheets.resize(count);
        const auto add = [&](const Block& block, int page, auto& placed, auto place, QPointF corner) {
            Strip strip = on_page(block, frame, page, count);
            // The number of pages is not known yet, so the block is set once more with another
            // one. If its words change, as "1 з 1" to "1 з 2", it tells that number and is left
            // off.
            if (!are_whole && strip.plain != on_page(block, frame, page, count + 1).plain) return;
            placed.emplace(place(placed), std::move(strip), corner);
        };
        // Only now can pages() be told, the strips having been broken into sheets. The head goes
        // before the body's strips and the foot after them.
        for (int page = 1; page <= count; ++page) {
            auto& placed = sheets[page - 1].strips;
            add(
                page_head_, page, placed, [](auto& all) { return all.begin(); }, area_.topLeft());
            add(
                page_foot_, page, placed, [](auto& all) { return all.end(); },
                area_.bottomLeft() - QPointF(0, foot_room));
        }
        return sheets;
    }

    // Declared before `area_`, which is worked out from it.
    QSizeF paper_;
    QRectF area_;
    Styling styling_;
    Text title_;
    Text file_name_;
    Block body_;
    Block page_head_;
    Block page_foot_;
    // Has to stay above `keys_`, which are read through it.
    Selection documents_;
    std::vector<Expression> keys_;
    Condition page_each_;
};

Layout read(const QString& name, Names names) {
    const QJsonObject source = read_layout(name);
    const QJsonObject lets = source["let"].toObject();
    // Done before the layout is built, whose formulas may use these names. They go into a copy, so
    // the caller's names do not get them.
    for (const QString& key : lets.keys()) names.lets[key.toLower()] = lets[key].toVariant().toString();
    return {source, names};
}

Error naming(const QString& layout, const Error& cause) {
    QString reason = cause.message();
    if (!reason.endsWith('.')) reason += '.';
    return Error(QString("Не вдалося скласти друковану форму %1: %2").arg(QFileInfo(layout).baseName(), reason));
}

}  // namespace

/// Documents on pages of their own are laid out one after another, and their pages counted; only those of the last
/// few are kept. A page that is not is laid out again, with the rest of its document, from the rows it came from.
class layout::Documents {
public:
    using EachPage = std::function<void(const Drawing&)>;

    // Keeps pointers to the report, its rows and the functions, so these must live as long as
    // pages can still be made from them.
    Documents(const Report& report, const Functions& functions, bool first_page_only)
        : names_{&report, &functions}, tables_(report.more_tables.size() + 1), layout_(read(report.layout, names_)) {
        scope_.first_row = report.rows.rows.data();
        if (first_page_only) scope_.enough_rows = rows_past_a_page;
        for (int index = 0; index < std::ssize(tables_); ++index) {
            // Each list is filled before a range is made of it and not changed after, as cursors
            // point into it.
            for (const Row& row : names_.table(index)) tables_[index].push_back(&row);
            Cursor& cursor = scope_.cursors.emplace_back(scope_.range(tables_[index]));
            cursor.enter(cursor.all);
        }
    }

    /// Either fills the pages, or leaves them to this.
    static void set(const std::shared_ptr<Documents>& documents, Pages& pages, const EachPage& each_page) {
        documents->typesetter_ = pages.typesetter.get();
        documents->layout_.set(documents->scope_, pages, [&](const Layout::Start& start, std::vector<Sheet> sheets) {
            // Shown before they are taken, since take() may let earlier sheets go. Pages thus come
            // in the order of printing without all being held at once.
            if (each_page) {
                for (const Sheet& sheet : sheets) each_page(sheet.drawing());
            }
            documents->take(start, std::move(sheets));
        });
        if (each_page && documents->starts_.empty()) {
            for (const Sheet& sheet : pages.sheets) each_page(sheet.drawing());
        }
        // If no sheet was dropped, they all move into `pages`, which then needs no way to make
        // them again.
        if (!documents->has_let_go_) {
            for (Kept& kept : documents->kept_) append(pages.sheets, std::move(kept.sheets));
        } else {
            pages.documents = documents;
        }
        // Some strips read their rows only when drawn, so the rows' lists and the scope must live
        // as long as the pages.
        if (documents->scope_.draws_from_rows) pages.source = documents;
    }

    int page_count() const { return starts_.empty() ? 0 : starts_.back().first_page + starts_.back().page_count; }

    Drawing drawing(int index) {
        // Finds the first document that starts after the page; the one before it holds the page.
        // With starts at 0, 2 and 5, page 3 is in document 1, as its sheet 3 - 2 = 1.
        const auto found = std::ranges::upper_bound(starts_, index, {}, &Placed::first_page);
        if (index < 0 || found == starts_.begin() || index >= page_count()) throw Error("немає такої сторінки");
        const int document = int(found - starts_.begin()) - 1;
        const Placed& placed = starts_[document];
        const auto kept = std::ranges::find(kept_, document, &Kept::document);
        if (kept != kept_.end()) return kept->sheets[index - placed.first_page].drawing();
        take(placed, layout_.again(scope_, *typesetter_, placed), document);
        // take() never drops the document it has just added, so that is the last one here.
        // `placed` is still valid too, as `starts_` does not grow when a document is given.
        return kept_.back().sheets[index - placed.first_page].drawing();
    }

private:
    /// Enough for a screen of the preview, and for the pages about the one that is printed.
    static constexpr int pages_kept = 64;

    struct Placed : Layout::Start {
        int first_page = 0;  ///< of the printout, from 0
        int page_count = 0;
    };
    struct Kept {
        int document;
        std::vector<Sheet> sheets;
    };

    /// The pages of a document laid out anew, or again when `document` is given.
    void take(const Layout::Start& start, std::vector<Sheet> sheets, int document = -1) {
        if (document < 0) {
            document = int(starts_.size());
            // page_count() is asked before the new entry is in, so it gives the first free page:
            // after documents of 2 and 3 pages, 5.
            starts_.push_back({start, page_count(), int(sheets.size())});
        }
        kept_.push_back({document, std::move(sheets)});
        int count = 0;
        for (const Kept& kept : kept_) count += int(kept.sheets.size());
        // Those added first go first. Documents of 40 and 20 pages with a new one of 10 make 70,
        // so the first goes and 30 stay. A single document of 100 pages is kept whole.
        while (kept_.size() > 1 && count > pages_kept) {
            count -= int(kept_.front().sheets.size());
            kept_.pop_front();
            has_let_go_ = true;
        }
    }

    // Stands before `layout_`, which is read with it in the constructor.
    Names names_;
    std::vector<RowList> tables_;
    Scope scope_;
    Layout layout_;
    Typesetter* typesetter_ = nullptr;
    std::vector<Placed> starts_;
    std::deque<Kept> kept_;
    bool has_let_go_ = false;
};

int Pages::page_count() const {
    return documents ? documents->page_count() : int(sheets.size());
}

Drawing Pages::drawing(int index) const {
    if (!documents) return sheets.at(index).drawing();
    try {
        // Laying out again can fail long after lay_out() has returned, so the error is given the
        // layout's name here too.
        return documents->drawing(index);
    } catch (const Error& error) {
        throw naming(layout_name, error);
    }
}

Pages lay_out(const Report& report, const Functions& functions, Typesetter typesetter, bool first_page_only,
              const std::function<void(const Drawing&)>& each_page) try {
    Pages pages{.layout_name = QFileInfo(report.layout).baseName(), .copies = std::max(report.copies, 1)};
    pages.has_rows = !report.rows.empty();
    // On the heap, so that its address holds when `pages` is moved: strips draw with it later, and
    // documents point to it.
    pages.typesetter = std::make_unique<Typesetter>(std::move(typesetter));
    Documents::set(std::make_shared<Documents>(report, functions, first_page_only), pages, each_page);
    return pages;
} catch (const Error& error) {
    throw naming(report.layout, error);
}

// With no report, formulas are read but their names are not looked up: wrong keys, missing parts
// and wrong argument counts of built-in functions are found, an unknown column is not.
void check_layout(const QString& name) try { read(name, {}); } catch (const Error& error) {
    throw naming(name, error);
}

}  // namespace kriostor
