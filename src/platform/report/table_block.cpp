#include "platform/report/block.h"
#include "platform/report/grid.h"
#include "platform/text/error.h"

namespace kriostor::layout {
namespace {

/// What a cell shows: a value in a format, or a text.
struct Content {
    Content() = default;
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
        if (!value) return {text ? text(scope) : QString(), style, column};
        const Value shown = value(scope);
        const bool is_number = shown.kind() == Value::Kind::number;
        const bool is_words = shown.kind() == Value::Kind::text;
        if (style.align == Align::automatic && !is_words) style.align = is_number ? Align::right : Align::center;
        return {format(shown), style, column, 1, is_words};
    }

    Expression value;
    Format format;
    Text text;
};

/// A column, or a head over several.
struct TableColumn {
    Text head;
    Condition shown;
    std::vector<TableColumn> below;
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
    Condition shown;
    Styling styling;
    Text label;
    std::map<int, Content> cells;  ///< by the index of a column
    Content last_cell;
    bool is_total = false;
};

/// The whole table, or one level of its groups.
struct Level {
    std::vector<Expression> keys;
    Condition shown;
    Condition new_page;
    Text head;
    std::vector<ExtraRow> first_rows;
    std::vector<ExtraRow> last_rows;
};

struct TableLayout {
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
        table_.columns = columns(source["columns"], {});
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
        const QJsonValue details = source["details"];
        allow_keys(details.toObject(), style_keys + " if");
        table_.has_details = Condition(details.isObject() ? details["if"] : details, names());
        table_.detail_styling = Styling(details.toObject(), names());
        table_.note = parse_text(source["note"].toString(), names());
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
            for (const QString& key : inherited.keys()) {
                if (!source.contains(key)) source[key] = inherited[key];
            }
            TableColumn& column = found.emplace_back(parse_text(source.value("head").toString(), names()),
                                                     Condition(source.value("if"), names()));
            if (!source.contains("columns")) {
                read_cells(column, source);
            } else if (column.below = columns(source.value("columns"), only_keys(source, shared_keys));
                       column.below.empty()) {
                found.pop_back();
            }
        }
        return found;
    }

    void read_cells(TableColumn& column, const QJsonObject& source) {
        const QString formula = source["value"].toString();
        const QString pattern = source["format"].toVariant().toString();
        column.index = int(ids_.size());
        ids_ << source["id"].toString(formula);
        patterns_ << pattern;
        if (!formula.isEmpty()) column.content = Content(formula, pattern, names());
        if (source.contains("text")) column.content.text = parse_text(source["text"].toString(), names());
        if (source["total"].toBool() || source["total"].isString()) {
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
            row.cells[index] = Content(cells[id].toString(), pattern.isEmpty() ? patterns_[index] : pattern, names());
        }
        return row;
    }

    TableLayout table_;
    QStringList ids_;
    QStringList patterns_;
    std::map<int, Content> totals_;
};

/// Runs over the rows under the cursor and gives the texts of the table.
class GridFiller {
public:
    GridFiller(const TableLayout& table, Scope& scope, Style style) : table_(table), scope_(scope), style_(style) {
        style_.align = Align::automatic;
        grid_.style = style_;
        add_heads(table.columns, 0);
        finish_heads();
        if (!columns_.empty()) add_level(0);
    }

    Grid grid() && { return std::move(grid_); }

private:
    int column_count() const { return int(columns_.size()); }
    static QString indent(size_t depth) { return QString(depth > 1 ? 4 * (qsizetype(depth) - 1) : 0, QChar::Nbsp); }

    void add_heads(const std::vector<TableColumn>& columns, int level) {
        Style style = style_;
        style.size *= 0.92;
        style.bold = true;
        style.align = Align::center;
        for (const TableColumn& column : columns) {
            if (!column.shown.holds(scope_)) continue;
            const size_t at = grid_.heads.size();
            const int first = column_count();
            // A column's own head has no levels yet: it will reach down to the cells.
            grid_.heads.push_back({{column.head(scope_), style, first}, level, !column.below.empty(), column.upwards});
            if (column.below.empty()) {
                columns_.push_back(&column);
                grid_.shares.push_back(column.share);
            }
            add_heads(column.below, level + 1);
            grid_.heads[at].span = column_count() - first;
            if (column_count() == first) grid_.heads.pop_back();
        }
    }

    void finish_heads() {
        int depth = 0;
        for (const HeadCell& head : grid_.heads) depth = std::max(depth, head.level + 1);
        for (HeadCell& head : grid_.heads) {
            if (head.levels == 0) head.levels = depth - head.level;
        }
        const Style small{.size = style_.size * 0.8, .serif = style_.serif, .align = Align::center};
        for (int i = 0, number = 0; table_.numbered && i < column_count(); ++i) {
            const QString text = columns_[i]->number.isEmpty() ? QString::number(++number) : columns_[i]->number;
            if (const int given = text.section('.', 0, 0).toInt(); given > 0) number = given;
            grid_.heads.push_back({{text, small, i}, depth});
        }
        if (!table_.has_heads) grid_.heads.clear();
    }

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
        if (depth == 0) add_padding(table_.least_rows(scope_).whole() - int(cursor.all.rows.size()));
        if (cursor.at) cursor.at = &cursor.group.rows.back();
        if (shown) add_closing(level, depth, first);
        if (!head.isEmpty()) put_within(plain(head), first + 1);
        if (level.new_page.holds(scope_, false) && cursor.group_number > 1 && first < grid_.rows.size()) {
            grid_.rows[first].starts_page = true;
        }
    }

    /// Rows of one group share one text.
    void put_within(const QString& head, size_t first_row) {
        QString inner;
        QString whole = head;
        for (size_t i = first_row; i < grid_.rows.size(); ++i) {
            QString& within = grid_.rows[i].within;
            if (within != inner) whole = (inner = within).isEmpty() ? head : head + " / " + inner;
            within = whole;
        }
    }

    void add_opening(const Level& level, const QString& head, size_t depth) {
        if (!head.isEmpty()) {
            Style style = style_;
            style.bold = true;
            style.italic = depth > 1;
            grid_.rows.push_back({{{indent(depth) + head, style, 0, column_count()}},
                                  depth == 1 ? std::optional(Ink::group_fill) : std::nullopt,
                                  Tie::firm});
        }
        for (const ExtraRow& row : level.first_rows) {
            if (!row.shown.holds(scope_)) continue;
            add_extra(row, style_, depth);
            grid_.rows.back().tie = Tie::firm;
        }
    }

    void add_closing(const Level& level, size_t depth, size_t first_row) {
        for (const ExtraRow& row : level.last_rows) {
            if (!row.shown.holds(scope_)) continue;
            const bool stands_for_its_rows = grid_.rows.size() == first_row && depth > 0;
            // A total goes to the next page with at least two of its rows, never with one alone.
            for (size_t i = std::max(grid_.rows.size(), first_row + 2) - 2; i < grid_.rows.size(); ++i) {
                grid_.rows[i].tie = Tie::firm;
            }
            Style style = style_;
            if (row.is_total && !stands_for_its_rows) {
                style.bold = true;
                style.italic = depth > 1;
            }
            add_extra(row, style, stands_for_its_rows ? 0 : depth);
            if (row.is_total && depth == 0) grid_.rows.back().fill = Ink::head_fill;
        }
    }

    void add_details() {
        Cursor& cursor = table_.selection.cursor(scope_);
        QStringList above(column_count());
        for (const Row* const& data : cursor.group.rows) {
            if (grid_.rows.size() >= scope_.enough_rows) {
                scope_.has_stopped = true;
                break;
            }
            cursor.at = &data;
            if (!table_.has_details.holds(scope_)) continue;
            const Style style = table_.detail_styling.over(style_, scope_);
            GridRow& row = grid_.rows.emplace_back();
            row.cells.reserve(columns_.size());
            bool same_so_far = true;
            for (int i = 0; i < column_count(); ++i) {
                const TableColumn& column = *columns_[i];
                Cell& cell = row.cells.emplace_back(column.content.cell(scope_, column.styling.over(style, scope_), i));
                cell.may_wrap &= column.may_wrap;
                if (column.repeats) continue;
                same_so_far &= std::exchange(above[i], cell.text) == cell.text;
                if (same_so_far) cell.text.clear();
            }
            if (const QString note = table_.note(scope_); !note.trimmed().isEmpty()) {
                row.tie = Tie::firm;
                Style small = style_;
                small.size *= 0.9;
                grid_.rows.push_back({{{note, small, 0, column_count()}}});
            }
        }
    }

    void add_padding(int count) {
        GridRow blank;
        for (int i = 0; i < column_count(); ++i) blank.cells.push_back({{}, style_, i});
        grid_.rows.insert(grid_.rows.end(), std::max(count, 0), blank);
    }

    /// The label takes the columns before the first that the row fills, or a row of its own when there are none.
    void add_extra(const ExtraRow& extra, Style style, size_t depth) {
        style = extra.styling.over(style, scope_);
        GridRow row;
        for (int i = 0; i < column_count(); ++i) {
            const auto given = extra.cells.find(columns_[i]->index);
            Style own = style;
            own.align = columns_[i]->styling.over(style_, scope_).align;
            if (extra.last_cell && i + 1 == column_count()) {
                row.cells.push_back(extra.last_cell.cell(scope_, own, i));
            } else if (given != extra.cells.end()) {
                row.cells.push_back(given->second.cell(scope_, own, i));
            } else if (!row.cells.empty()) {
                row.cells.push_back({{}, own, i});
            }
        }
        const int free_columns = column_count() - int(row.cells.size());
        if (extra.last_cell && style.align == Align::automatic) style.align = Align::right;
        Cell label{indent(depth) + extra.label(scope_), style, 0, free_columns > 0 ? free_columns : column_count()};
        label.framed = !extra.last_cell;
        if (free_columns > 0) {
            row.cells.insert(row.cells.begin(), label);
        } else if (!label.text.trimmed().isEmpty()) {
            grid_.rows.push_back({{label}, {}, Tie::firm});
        }
        grid_.rows.push_back(std::move(row));
    }

    const TableLayout& table_;
    Scope& scope_;
    Style style_;
    std::vector<const TableColumn*> columns_;
    Grid grid_;
};

}  // namespace

Block read_table(const QJsonObject& source, const Names& names) {
    return [table = TableReader(source, names).table()](const Frame& frame, Strips& strips) {
        table.selection.visit(frame.scope, [&] {
            set_grid(GridFiller(table, frame.scope, frame.style).grid(), frame.typesetter, frame.width, strips);
        });
        // The rows that it has are more than the first page holds.
        if (frame.scope.has_stopped) throw EnoughForFirstPage();
    };
}

}  // namespace kriostor::layout
