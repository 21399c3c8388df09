/*
 * Turns the JSON description of a table into a Block that prints it. TableReader parses the
 * description once into a TableLayout; on each run Selection sets the cursor over the rows,
 * GridFiller goes down the levels of groups recursively, and RowCells makes the cells. What a cell
 * shows depends on the cursor in the shared scope, so that must be in place before cells are asked
 * for. A long table drops its cells and keeps a Recipe for each row, from which KeptRecipes makes
 * them again by putting the old cursors back for a moment.
 */
#include <unordered_map>

#include "platform/report/block.h"
#include "platform/report/grid.h"
#include "platform/text/error.h"

namespace kriostor::layout {
namespace {

/// What a cell shows: a value in a format, or a text.
struct Content {
    Content() = default;
    // A brace makes the formula a text with values set into it; without one it is an expression,
    // whose scale goes into the format. So "sum(qty)" can be formatted and aligned as a number,
    // while "{sum(qty)} pcs" is just words.
    Content(const QString& formula, const QString& pattern, const Names& names) {
        if (formula.contains('{')) {
            text = parse_text(formula, names);
        } else {
            value = parse_expression(formula, names);
            format = Format(pattern, value.scale);
        }
    }

    explicit operator bool() const { return value || text; }

    Cell cell(Scope& scope, Style style, int column) const {
        // Where a content has both a value and a text, the value is shown.
        if (!value) return {text ? text(scope) : QString(), style, column};
        const Value shown = value(scope);
        const bool is_number = shown.kind() == Value::Kind::number;
        const bool is_words = shown.kind() == Value::Kind::text;
        // An alignment that was left open is settled by the kind of the value: numbers go right,
        // other values that are not text go to the centre. Text stays automatic.
        if (style.align == Align::automatic && !is_words) style.align = is_number ? Align::right : Align::center;
        return {format(shown), style, column, 1, is_words};
    }

    Expression value;
    Format format;
    Text text;
};

/// A column, or a head over several.
struct TableColumn {
    // The head and the condition must stay the first two members, in this order:
    // TableReader::columns sets them by position.
    Text head;
    Condition shown;
    std::vector<TableColumn> below;
    // Hidden columns count too, so this does not change with the conditions, unlike a column's
    // position in GridFiller::columns_. Totals and extra rows find their columns by it.
    int index = 0;  ///< among all the columns that have cells
    QString number;
    Content content;
    Styling styling;
    double share = 0;
    bool upwards = false;
    bool may_wrap = true;
    bool repeats = true;
};

/// A row that stands for no row of the data: a total, a balance, the VAT under an invoice.
struct ExtraRow {
    // The first three members are set by position in TableReader::extra, and must keep their
    // order.
    Condition shown;
    Styling styling;
    Text label;
    std::map<int, Content> cells;  ///< by the index of a column
    // Goes into the last column that is shown, whichever that is, and there it comes before an
    // entry of `cells`.
    Content last_cell;
    bool is_total = false;
};

/// The whole table, or one level of its groups.
struct Level {
    // Empty for the whole table, which is level 0; the groups follow from the outermost inwards.
    std::vector<Expression> keys;
    Condition shown;
    Condition new_page;
    Text head;
    std::vector<ExtraRow> first_rows;
    std::vector<ExtraRow> last_rows;
};

struct TableLayout {
    // Stays the first member, because TableReader sets it by position. It has to be there before
    // the rest is read, since all the other formulas take their names from it.
    Selection selection;
    std::vector<TableColumn> columns;
    std::vector<Level> levels;
    Condition has_details;
    Styling detail_styling;
    Text note;
    Expression least_rows;
    bool has_heads = true;
    bool numbered = false;
};

class TableReader {
public:
    TableReader(const QJsonObject& source, const Names& outer) : table_{Selection(source, outer)} {
        // The columns have to be read first: that fills ids_, patterns_ and totals_, which the
        // levels need for their totals and extra rows.
        table_.columns = columns(source["columns"], {});
        // As soon as one column has a total, the table gets a total row with this label. A "total"
        // in the source replaces it: a string is the new label, and false leaves the row out.
        // Groups have no such default.
        table_.levels.push_back(level(source, totals_.empty() ? QJsonValue() : "Всього"));
        for (const QJsonValue& group : as_list(source["groups"])) {
            allow_keys(group.toObject(), "by head total first_rows last_rows new_page if");
            if (group["by"].isUndefined()) throw Error("група не має ключа «by»");
            Level& added = table_.levels.emplace_back(level(group.toObject(), {}));
            added.keys = table_.selection.read_keys(group["by"]);
            added.shown = Condition(group["if"], names());
            added.new_page = Condition(group["new_page"], names());
            if (group["head"].isString()) added.head = parse_text(group["head"].toString(), names());
        }
        // Either an object with a style and an "if", or the bare condition itself, such as false
        // for a table of totals alone.
        const QJsonValue details = source["details"];
        allow_keys(details.toObject(), style_keys + " if");
        table_.has_details = Condition(details.isObject() ? details["if"] : details, names());
        table_.detail_styling = Styling(details.toObject(), names());
        table_.note = parse_text(source["note"].toString(), names());
        // A number is turned into text and parsed like a formula, so that both 5 and an expression
        // will do.
        const QString least = source.contains("min_rows") ? source["min_rows"].toVariant().toString() : "0";
        table_.least_rows = parse_expression(least, names());
        table_.has_heads = source["heads"].toBool(true);
        table_.numbered = source["numbered"].toBool();
    }

    const TableLayout& table() const { return table_; }

private:
    const Names& names() const { return table_.selection.names(); }

    /// A head over several columns hands its other keys down to them.
    std::vector<TableColumn> columns(const QJsonValue& list, const QJsonObject& inherited) {
        static const QString shared_keys = style_keys + " format total width vertical wrap";
        std::vector<TableColumn> found;
        for (const QJsonValue& item : as_list(list)) {
            if (!item.isObject()) throw Error("колонка має бути об'єктом");
            QJsonObject source = item.toObject();
            allow_keys(source, shared_keys + " head if columns value text id number repeat");
            // A column's own key wins over the one handed down: under a head with width 2, a
            // column without a width gets 2, and one with width 1 keeps it.
            for (const QString& key : inherited.keys()) {
                if (!source.contains(key)) source[key] = inherited[key];
            }
            TableColumn& column = found.emplace_back(parse_text(source.value("head").toString(), names()),
                                                     Condition(source.value("if"), names()));
            if (!source.contains("columns")) {
                read_cells(column, source);
            } else if (column.below = columns(source.value("columns"), only_keys(source, shared_keys));
                       column.below.empty()) {
                // Nothing with cells was found under this head, so it would span no column.
                found.pop_back();
            }
        }
        return found;
    }

    void read_cells(TableColumn& column, const QJsonObject& source) {
        const QString formula = source["value"].toString();
        const QString pattern = source["format"].toVariant().toString();
        // Taken before the two lists grow, so that it is also the column's place in ids_ and
        // patterns_. The first column gets 0.
        column.index = int(ids_.size());
        // Without an id a column is known by its formula, and the "cells" of an extra row can call
        // it by that.
        ids_ << source["id"].toString(formula);
        patterns_ << pattern;
        if (!formula.isEmpty()) column.content = Content(formula, pattern, names());
        if (source.contains("text")) column.content.text = parse_text(source["text"].toString(), names());
        if (source["total"].toBool() || source["total"].isString()) {
            // With true, a column of "qty" is totalled as "sum(qty)"; a string is the formula of
            // the total itself. Either way the total has the column's format.
            totals_[column.index] = Content(source["total"].toString("sum(" + formula + ")"), pattern, names());
        }
        column.number = source["number"].toVariant().toString();
        column.styling = Styling(source, names());
        column.share = source["width"].toDouble();
        column.upwards = source["vertical"].toBool();
        column.may_wrap = source["wrap"].toBool(true);
        column.repeats = source["repeat"].toBool(true);
    }

    Level level(const QJsonObject& source, const QJsonValue& usual_total) const {
        Level level;
        for (const QJsonValue& row : as_list(source["first_rows"])) level.first_rows.push_back(extra(row.toObject()));
        // The total is added before the last rows, so a row from "last_rows" is printed below it.
        if (const QJsonValue total = source.contains("total") ? source["total"] : usual_total; total.isString()) {
            level.last_rows.push_back(
                {.label = parse_text(total.toString(), names()), .cells = totals_, .is_total = true});
        }
        for (const QJsonValue& row : as_list(source["last_rows"])) level.last_rows.push_back(extra(row.toObject()));
        return level;
    }

    ExtraRow extra(const QJsonObject& source) const {
        allow_keys(source, style_keys + " if label cells value format");
        ExtraRow row{Condition(source["if"], names()), Styling(source, names()),
                     parse_text(source["label"].toString(), names())};
        const QString pattern = source["format"].toVariant().toString();
        if (source.contains("value")) row.last_cell = Content(source["value"].toString(), pattern, names());
        const QJsonObject cells = source["cells"].toObject();
        for (const QString& id : cells.keys()) {
            const int index = int(ids_.indexOf(id));
            if (index < 0) throw Error(QString("немає колонки «%1»").arg(id));
            // A format given for the extra row goes before that of the column, which is used when
            // the row has none.
            row.cells[index] = Content(cells[id].toString(), pattern.isEmpty() ? patterns_[index] : pattern, names());
        }
        return row;
    }

    TableLayout table_;
    QStringList ids_;
    QStringList patterns_;
    std::map<int, Content> totals_;
};

/// How a row of a long table is made again: where its cursor stood, and what kind of row it was.
struct Recipe {
    enum class Kind : quint8 { blank, detail, note, head, extra };
    static constexpr quint32 nowhere = std::numeric_limits<quint32>::max();
    // GridFiller::add_row sets this and `at` from the cursor; the other members come from whoever
    // adds the row.
    quint32 place = 0;     ///< the cursor's group, among those that the table went through
    quint32 at = nowhere;  ///< the cursor's row in that group
    Kind kind = Kind::blank;
    quint8 depth = 0;   ///< of the level that the row belongs to
    quint8 indent = 0;  ///< the depth that its label is indented for
    bool emphasised = false;
    bool closing = false;
    bool is_label = false;  ///< the label of an extra row, on a row of its own
    quint16 extra = 0;
    // Bit i stands for the column at position i among those shown, so blanks in columns 0 and 2
    // give 5. This is why a table with more than 64 columns keeps no recipes.
    quint64 blanked = 0;  ///< the cells of a detail row that repeat the row above, and are left blank
};

/// Makes the cells of the table's rows, the same whenever it is asked with the cursor where it was.
class RowCells {
public:
    RowCells(const TableLayout& table, Style style, std::vector<const TableColumn*> columns)
        : table_(table), style_(style), columns_(std::move(columns)) {}

    int column_count() const { return int(columns_.size()); }
    // Depths 0 and 1 are not indented, depth 2 gets 4 spaces and depth 3 gets 8.
    static QString indent(size_t depth) { return QString(depth > 1 ? 4 * (qsizetype(depth) - 1) : 0, QChar::Nbsp); }

    std::vector<Cell> head(const QString& text, size_t depth) const {
        Style style = style_;
        style.bold = true;
        style.italic = depth > 1;
        return {{indent(depth) + text, style, 0, column_count()}};
    }

    std::vector<Cell> detail(Scope& scope) const {
        const Style style = table_.detail_styling.over(style_, scope);
        std::vector<Cell> cells;
        cells.reserve(columns_.size());
        for (int i = 0; i < column_count(); ++i) {
            const TableColumn& column = *columns_[i];
            Cell& cell = cells.emplace_back(column.content.cell(scope, column.styling.over(style, scope), i));
            // A column can take wrapping away, but cannot give it to a cell that came without it.
            cell.may_wrap &= column.may_wrap;
        }
        return cells;
    }

    bool repeats(int column) const { return columns_[column]->repeats; }

    std::vector<Cell> note(const QString& text) const {
        Style small = style_;
        small.size *= 0.9;
        return {{text, small, 0, column_count()}};
    }

    std::vector<Cell> blank() const {
        std::vector<Cell> cells;
        for (int i = 0; i < column_count(); ++i) cells.push_back({{}, style_, i});
        return cells;
    }

    /// The label takes the columns before the first that the row fills, or a row of its own when there are none.
    struct Extra {
        std::vector<Cell> cells;
        std::optional<Cell> own_label;
    };
    Extra extra(Scope& scope, const ExtraRow& extra, bool emphasised, size_t depth, size_t indent_depth) const {
        Style style = style_;
        if (emphasised) {
            style.bold = true;
            style.italic = depth > 1;
        }
        style = extra.styling.over(style, scope);
        Extra row;
        // Nothing is added before the first column that the row fills; from there on each column
        // gets a cell, empty if need be. With five columns and values for the last two, row.cells
        // gets two cells, and the three columns left over go to the label.
        for (int i = 0; i < column_count(); ++i) {
            const auto given = extra.cells.find(columns_[i]->index);
            Style own = style;
            // Numbers of an extra row are aligned as their column is, whatever the row's own
            // styling says, so that a total stands under the figures it adds up.
            own.align = columns_[i]->styling.over(style_, scope).align;
            if (extra.last_cell && i + 1 == column_count()) {
                row.cells.push_back(extra.last_cell.cell(scope, own, i));
            } else if (given != extra.cells.end()) {
                row.cells.push_back(given->second.cell(scope, own, i));
            } else if (!row.cells.empty()) {
                row.cells.push_back({{}, own, i});
            }
        }
        const int free_columns = column_count() - int(row.cells.size());
        // The label of a row with a last cell moves right, next to that value, unless the layout
        // aligns it otherwise.
        if (extra.last_cell && style.align == Align::automatic) style.align = Align::right;
        Cell label{indent(indent_depth) + extra.label(scope), style, 0,
                   free_columns > 0 ? free_columns : column_count()};
        label.framed = !extra.last_cell;
        if (free_columns > 0) {
            row.cells.insert(row.cells.begin(), label);
        } else if (!label.text.trimmed().isEmpty()) {
            // The row fills its first column, so there is no room beside the cells: the label
            // spans the whole width on a row of its own. A blank label needs none.
            row.own_label = label;
        }
        return row;
    }

    const ExtraRow& extra_row(const Recipe& recipe) const {
        const Level& level = table_.levels[recipe.depth];
        return (recipe.closing ? level.last_rows : level.first_rows)[recipe.extra];
    }

    // The scope's cursor must stand where it stood when the row was added. The cells must come out
    // as GridFiller first made them, because the needs of the columns were noted from those.
    std::vector<Cell> made(Scope& scope, const Recipe& recipe) const {
        switch (recipe.kind) {
            case Recipe::Kind::blank: return blank();
            case Recipe::Kind::head: return head(table_.levels[recipe.depth].head(scope), recipe.depth);
            case Recipe::Kind::note: return note(table_.note(scope));
            case Recipe::Kind::detail: {
                std::vector<Cell> cells = detail(scope);
                for (int i = 0; i < column_count(); ++i) {
                    if (recipe.blanked & (quint64(1) << i)) cells[i].text.clear();
                }
                return cells;
            }
            case Recipe::Kind::extra: {
                Extra row = extra(scope, extra_row(recipe), recipe.emphasised, recipe.depth, recipe.indent);
                // A recipe is marked as a label only when extra() gave an own label, and the same
                // cursor gives it again.
                return recipe.is_label ? std::vector<Cell>{*row.own_label} : std::move(row.cells);
            }
        }
        return {};
    }

private:
    // Belongs to the block that read_table returns. Kept recipes go on using it after the filler
    // is gone, so the block has to live as long as they do.
    const TableLayout& table_;
    const Style style_;
    const std::vector<const TableColumn*> columns_;
};

/// The rows of a long table that is laid out without their cells, and what makes the cells again when they are
/// measured or drawn: the cursors as they stood over the table, in the scope of the printout.
struct KeptRecipes {
    std::shared_ptr<const RowCells> cells;
    Scope* scope = nullptr;
    int table = 0;
    // Holding the list keeps it alive: the ranges in the cursors point into it and do not own it.
    std::shared_ptr<const RowList> rows;  ///< that the cursors run over, where the table leaves some out
    std::vector<Cursor> cursors;
    int page = 1;
    int pages = 1;
    std::vector<Cursor> places;
    std::vector<Recipe> recipes;

    std::vector<Cell> operator()(size_t row) {
        const Recipe& recipe = recipes[row];
        Cursor& cursor = cursors[table];
        cursor = places[recipe.place];
        // The place is one cursor for a whole group, so the row within it has to be set anew each
        // time.
        cursor.at = recipe.at == Recipe::nowhere ? nullptr : cursor.group.rows.data() + recipe.at;
        // Lends the kept cursors and page numbers to the scope and takes them back in the
        // destructor, so that the scope is as before even when a formula throws.
        struct Swapped {
            KeptRecipes& kept;
            Swapped(KeptRecipes& given) : kept(given) { swap(); }
            ~Swapped() { swap(); }
            void swap() {
                std::swap(kept.scope->cursors, kept.cursors);
                std::swap(kept.scope->page, kept.page);
                std::swap(kept.scope->pages, kept.pages);
            }
        } swapped(*this);
        // The cells are complete before `swapped` is destroyed, so they are made with the kept
        // cursors.
        return cells->made(*scope, recipe);
    }
};

/// Runs over the rows under the cursor and gives the texts of the table. Once a table has more rows than are set at
/// once, it keeps only how each row is made, and leaves the cells to be made again.
class GridFiller {
public:
    // The steps build on each other: the heads find out which columns are shown, RowCells gets
    // that list, the recipes need RowCells, and only then can rows be added.
    GridFiller(const TableLayout& table, Scope& scope, Typesetter& typesetter, Style style,
               const std::shared_ptr<const RowList>& rows)
        : table_(table), scope_(scope), typesetter_(typesetter), style_(style) {
        // An alignment from around the table is dropped, so that each cell can be aligned by its
        // value.
        style_.align = Align::automatic;
        grid_.style = style_;
        add_heads(table.columns, 0);
        finish_heads();
        cells_ = std::make_shared<RowCells>(table_, style_, columns_);
        // Recipes are kept only for a full layout, for a table that does not stand inside another
        // selection (its own visit counts as the 1), and for as many columns as the mask of blanks
        // has bits.
        if (scope.enough_rows == std::numeric_limits<size_t>::max() && scope.open_selections == 1 &&
            column_count() <= 64) {
            kept_ =
                std::make_shared<KeptRecipes>(KeptRecipes{cells_, &scope, table_.selection.names().open_tables.back(),
                                                          rows, scope.cursors, scope.page, scope.pages});
        }
        // With all its columns hidden, a table gets no rows at all.
        if (column_count() > 0) add_level(0);
    }

    Grid grid() && {
        if (grid_.needs) {
            // The rows were too many to keep, so the grid gets the function that makes them again.
            // For a shorter table the cells are in the grid already, and the recipes are dropped
            // with the filler.
            grid_.needs->finish();
            grid_.cells_of = [kept = std::move(kept_)](size_t row) { return (*kept)(row); };
        }
        return std::move(grid_);
    }

private:
    int column_count() const { return int(columns_.size()); }

    /// Keeps the row, and how it is made where that may be needed; from so many rows on, only that.
    void add_row(std::vector<Cell> cells, GridRow row, Recipe recipe) {
        if (kept_) {
            const Cursor& cursor = table_.selection.cursor(scope_);
            std::vector<Cursor>& places = kept_->places;
            // Rows that follow each other in the same group share one place. Only the last place
            // is compared, so coming back to an outer group after an inner one adds a new place.
            if (places.empty() || places.back().group.id != cursor.group.id ||
                places.back().group_number != cursor.group_number || places.back().all.id != cursor.all.id) {
                places.push_back(cursor);
            }
            recipe.place = quint32(places.size() - 1);
            if (cursor.at) recipe.at = quint32(cursor.at - cursor.group.rows.data());
            kept_->recipes.push_back(recipe);
        }
        grid_.rows.push_back(row);
        if (grid_.needs) {
            // The row still counts towards the widths, but its cells are let go.
            grid_.needs->note_row(cells);
            return;
        }
        grid_.cells.push_back(std::move(cells));
        // The table has just become long. The heads and all the rows so far are noted for the
        // widths before their cells are dropped; later rows are noted one by one above. A table
        // without recipes keeps its cells however long it is.
        if (kept_ && grid_.rows.size() >= rows_set_at_once) {
            grid_.needs = std::make_shared<ColumnNeeds>(typesetter_, grid_.shares.size());
            grid_.needs->note_heads(grid_.heads);
            for (const std::vector<Cell>& kept : grid_.cells) grid_.needs->note_row(kept);
            grid_.cells = {};
            scope_.draws_from_rows = true;
        }
    }

    void add_heads(const std::vector<TableColumn>& columns, int level) {
        Style style = style_;
        style.size *= 0.92;
        style.bold = true;
        style.align = Align::center;
        for (const TableColumn& column : columns) {
            if (!column.shown.holds(scope_)) continue;
            // An index and not a reference, because the recursion below adds heads and may move
            // the list.
            const size_t at = grid_.heads.size();
            const int first = column_count();
            // A column's own head has no levels yet: it will reach down to the cells.
            grid_.heads.push_back({{column.head(scope_), style, first}, level, !column.below.empty(), column.upwards});
            if (column.below.empty()) {
                columns_.push_back(&column);
                grid_.shares.push_back(column.share);
            }
            add_heads(column.below, level + 1);
            // Known only now that the columns below have been added. A head with none of them
            // shown is taken out again; it is the last in the list, since those below it have gone
            // the same way.
            grid_.heads[at].span = column_count() - first;
            if (column_count() == first) grid_.heads.pop_back();
        }
    }

    void finish_heads() {
        int depth = 0;
        for (const HeadCell& head : grid_.heads) depth = std::max(depth, head.level + 1);
        for (HeadCell& head : grid_.heads) {
            // A head directly over its cells reaches down to the lowest level: beside a head with
            // columns below it, which makes the depth 2, a plain column at level 0 gets 2 levels.
            if (head.levels == 0) head.levels = depth - head.level;
        }
        const Style small{.size = style_.size * 0.8, .serif = style_.serif, .align = Align::center};
        for (int i = 0, number = 0; table_.numbered && i < column_count(); ++i) {
            const QString text = columns_[i]->number.isEmpty() ? QString::number(++number) : columns_[i]->number;
            // A given number sets the count for the columns after it, by the part before the first
            // dot: nothing, "5.1" and nothing print as 1, 5.1 and 6. One that does not start with
            // a number above 0 leaves the count alone.
            if (const int given = text.section('.', 0, 0).toInt(); given > 0) number = given;
            grid_.heads.push_back({{text, small, i}, depth});
        }
        // Cleared only at the end, because the columns and their shares are found while the heads
        // are made.
        if (!table_.has_heads) grid_.heads.clear();
    }

    // Prints one group: its opening, then its details or the groups inside it, then its closing. A
    // level whose condition fails loses its head and extra rows, but what lies inside it is still
    // printed.
    void add_level(size_t depth) {
        if (scope_.has_stopped) return;
        const Level& level = table_.levels[depth];
        const bool shown = level.shown.holds(scope_);
        const size_t first = grid_.rows.size();
        const QString head = shown && level.head ? level.head(scope_) : QString();
        if (shown) add_opening(level, head, depth);
        if (depth + 1 == table_.levels.size()) {
            add_details();
        } else {
            table_.selection.visit_groups(scope_, table_.levels[depth + 1].keys, [&] { add_level(depth + 1); });
        }
        Cursor& cursor = table_.selection.cursor(scope_);
        // Counts the rows of the data, not those printed: with at least 10 wanted, 7 rows get 3
        // blank ones and 12 get none. They come before the closing, so the totals stay at the
        // bottom.
        if (depth == 0) add_padding(table_.least_rows(scope_).whole() - int(cursor.all.rows.size()));
        // The closing rows are worked out from the last row of the group. For an empty table there
        // is none, and the cursor stays without a row.
        if (cursor.at) cursor.at = &cursor.group.rows.back();
        if (shown) add_closing(level, depth, first);
        // The head itself is the row at `first`, and is not within itself.
        if (!head.isEmpty()) put_within(plain(head), first + 1);
        // The first group never starts a page, and one that printed nothing has no row to mark.
        if (level.new_page.holds(scope_, false) && cursor.group_number > 1 && first < grid_.rows.size()) {
            grid_.rows[first].starts_page = true;
        }
    }

    /// Rows of one group share one text.
    void put_within(const QString& head, size_t first_row) {
        quint32 inner = 0;
        // Inner groups are done before outer ones, so a row may already have a text, to which this
        // head is put in front: "Shop 1" inside "Kyiv" becomes "Kyiv / Shop 1". The joined text is
        // looked up again only when the inner one changes from row to row.
        quint32 whole = within_of(head);
        for (size_t i = first_row; i < grid_.rows.size(); ++i) {
            quint32& within = grid_.rows[i].within;
            if (within != inner) whole = within_of((inner = within) == 0 ? head : head + " / " + grid_.withins[inner]);
            within = whole;
        }
    }

    quint32 within_of(const QString& heads) {
        const auto [found, is_new] = withins_.try_emplace(heads, quint32(grid_.withins.size()));
        if (is_new) grid_.withins.push_back(heads);
        return found->second;
    }

    void add_opening(const Level& level, const QString& head, size_t depth) {
        if (!head.isEmpty()) {
            add_row(cells_->head(head, depth), {depth == 1 ? std::optional(Ink::group_fill) : std::nullopt, Tie::firm},
                    {.kind = Recipe::Kind::head, .depth = quint8(depth)});
        }
        for (size_t i = 0; i < level.first_rows.size(); ++i) {
            if (!level.first_rows[i].shown.holds(scope_)) continue;
            add_extra(
                {.kind = Recipe::Kind::extra, .depth = quint8(depth), .indent = quint8(depth), .extra = quint16(i)});
            // Keeps an opening row with what follows it, so that it is not left alone at the foot
            // of a page.
            grid_.rows.back().tie = Tie::firm;
        }
    }

    void add_closing(const Level& level, size_t depth, size_t first_row) {
        for (size_t i = 0; i < level.last_rows.size(); ++i) {
            const ExtraRow& row = level.last_rows[i];
            if (!row.shown.holds(scope_)) continue;
            // With no head and no details printed, this row is all that is seen of the group, so
            // it looks like an ordinary row, neither indented nor emphasised. Further closing rows
            // are indented again, as the group has a row by then.
            const bool stands_for_its_rows = grid_.rows.size() == first_row && depth > 0;
            // A total goes to the next page with at least two of its rows, never with one alone.
            for (size_t j = std::max(grid_.rows.size(), first_row + 2) - 2; j < grid_.rows.size(); ++j) {
                // With the group starting at row 10 and 15 rows in the grid, rows 13 and 14 are
                // tied; with 11 rows, only row 10. Taking the larger number before subtracting
                // keeps the unsigned result from going below the group's first row.
                grid_.rows[j].tie = Tie::firm;
            }
            add_extra({.kind = Recipe::Kind::extra,
                       .depth = quint8(depth),
                       .indent = quint8(stands_for_its_rows ? 0 : depth),
                       .emphasised = row.is_total && !stands_for_its_rows,
                       .closing = true,
                       .extra = quint16(i)});
            if (row.is_total && depth == 0) grid_.rows.back().fill = Ink::head_fill;
        }
    }

    void add_details() {
        Cursor& cursor = table_.selection.cursor(scope_);
        // Starts empty for each group, so the first row of a group shows its values even if the
        // group before ended with the same ones.
        QStringList above(column_count());
        for (const Row* const& data : cursor.group.rows) {
            // Heads and extra rows count as well. The flag also stops the groups that are still to
            // come, and the block ends by throwing.
            if (grid_.rows.size() >= scope_.enough_rows) {
                scope_.has_stopped = true;
                break;
            }
            cursor.at = &data;
            if (!table_.has_details.holds(scope_)) continue;
            std::vector<Cell> cells = cells_->detail(scope_);
            GridRow row;
            Recipe recipe{.kind = Recipe::Kind::detail};
            bool same_so_far = true;
            for (int i = 0; i < column_count(); ++i) {
                if (cells_->repeats(i)) continue;
                Cell& cell = cells[i];
                // A cell is blanked only while the non-repeating columns to its left match too.
                // After (A, 1), a row (A, 1) loses both texts, but (B, 1) keeps both, because the
                // first has changed. The full text is remembered before it is cleared, so a third
                // equal row still matches.
                same_so_far &= std::exchange(above[i], cell.text) == cell.text;
                if (!same_so_far) continue;
                cell.text.clear();
                // Only a table that keeps how its rows are made has no more columns than the mask has bits.
                if (kept_) recipe.blanked |= quint64(1) << i;
            }
            const QString note = table_.note(scope_);
            const bool has_note = !note.trimmed().isEmpty();
            // Ties the row to its note, so that a page does not end between them.
            if (has_note) row.tie = Tie::firm;
            add_row(std::move(cells), row, recipe);
            if (has_note) add_row(cells_->note(note), {}, {.kind = Recipe::Kind::note});
        }
    }

    void add_padding(int count) {
        for (int i = 0; i < count; ++i) add_row(cells_->blank(), {}, {});
    }

    void add_extra(const Recipe& recipe) {
        RowCells::Extra row =
            cells_->extra(scope_, cells_->extra_row(recipe), recipe.emphasised, recipe.depth, recipe.indent);
        // The label goes in first, tied to the cells below it. Its recipe differs only in the mark
        // that tells made() which half to return.
        if (row.own_label) {
            Recipe label = recipe;
            label.is_label = true;
            add_row({*row.own_label}, {.tie = Tie::firm}, label);
        }
        add_row(std::move(row.cells), {}, recipe);
    }

    const TableLayout& table_;
    Scope& scope_;
    Typesetter& typesetter_;
    Style style_;
    std::vector<const TableColumn*> columns_;
    std::shared_ptr<const RowCells> cells_;
    std::shared_ptr<KeptRecipes> kept_;
    Grid grid_;
    // Finds the number of a text that is already in grid_.withins, so that each text is stored
    // once; 0 means no head.
    std::unordered_map<QString, quint32> withins_{{QString(), 0}};
};

}  // namespace

Block read_table(const QJsonObject& source, const Names& names) {
    // The description is parsed here, when the layout is read, and the block holds its own copy of
    // the result. Mistakes in the layout therefore show before any row is printed.
    return [table = TableReader(source, names).table()](const Frame& frame, Strips& strips) {
        table.selection.visit(frame.scope, [&](const std::shared_ptr<const RowList>& rows) {
            // The grid has to be set inside the visit, while the cursor stands over the table. It
            // also comes before the throw below, so that the rows made so far are handed on.
            set_grid(GridFiller(table, frame.scope, frame.typesetter, frame.style, rows).grid(), frame.typesetter,
                     frame.width, strips);
        });
        // The rows that it has are more than the first page holds.
        if (frame.scope.has_stopped) throw EnoughForFirstPage();
    };
}

}  // namespace kriostor::layout
