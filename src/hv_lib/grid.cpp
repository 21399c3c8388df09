/*
 * Shows a list of rows as a table and edits it in place, over a vector of rows that the caller
 * owns and may change between events. Mouse and key events first finish the open cell through
 * store(), which writes the typing into the row and may refuse to go on; then they change index_
 * and column_. The Qt view is not the master of the current cell: show_value() clamps these two
 * members to the present rows and pushes them into the view. The model reads the rows live, and
 * one editor, laid over the current cell, serves all the columns.
 */
#include "hv_lib/grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <numeric>

#include "hv_lib/form.h"
#include "hv_lib/keys.h"
#include "hv_lib/look.h"

namespace kriostor {
namespace {

// Width in characters when the column does not give one. A text field of 50 is held to 32 and a
// numeric one of 15 to 11, while a width of 0, as of a column known by name alone, comes out as 3.
int natural_width(const Column& field) {
    if (field.type == FieldType::date) return 10;
    if (field.type == FieldType::moment) return 18;
    return std::clamp(field.width, 3, is_numeric(field) ? 11 : 32);
}

}  // namespace

GridColumn::GridColumn(QString header, const Column& field, int characters)
    : header(std::move(header)), field(field), characters(characters > 0 ? characters : natural_width(field)) {}

// The zero width marks a field whose description is not known yet; text() then looks it up in the
// structure of the row itself.
GridColumn::GridColumn(QString header, const char* name, int characters)
    : GridColumn(std::move(header), Column{name, FieldType::text, 0, Column::any_scale}, characters) {}

// The field name is empty because the value comes from the function. Giving a scale makes the
// column numeric, so that display_text() receives a number field with that scale; without one it
// is treated as text.
GridColumn::GridColumn(QString header, std::function<Value(const Row&)> computed, int characters, int scale)
    : header(std::move(header)),
      field{"", scale == Column::any_scale ? FieldType::text : FieldType::number, 0, scale},
      characters(characters),
      computed(std::move(computed)) {}

// The modifiers return a changed copy, so calls can be chained on a temporary and the column they
// start from stays as it was. The function given here runs in store(), after the typing is in the
// row, and its false keeps the user in the cell.
GridColumn GridColumn::editable(std::function<bool(Row&)> on_left) const {
    GridColumn column = *this;
    column.is_editable = true;
    column.left = std::move(on_left);
    return column;
}

GridColumn GridColumn::unlocked_when(Test test) const {
    GridColumn column = *this;
    column.unlocked = std::move(test);
    return column;
}

GridColumn GridColumn::from_list(Choices offered) const {
    GridColumn column = *this;
    // The list is asked for at each call, so a changed list shows at the next painting. The lambda
    // takes its own copy of the function before the original is moved into choices below; in the
    // other order it would capture an emptied one.
    column.computed = [offered, name = field.name](const Row& row) {
        const std::vector<Choice> all = offered();
        const auto chosen = std::ranges::find(all, row[name], &Choice::value);
        // A code that the list does not offer shows as an empty cell. The field name stays in the
        // column, since a choice is written back under it.
        return chosen == all.end() ? QString() : chosen->text;
    };
    column.choices = std::move(offered);
    return column;
}

GridColumn GridColumn::shaded(std::function<QColor(const Row&)> colour) const {
    GridColumn column = *this;
    column.background = std::move(colour);
    return column;
}

GridColumn GridColumn::explained(const QString& tip) const {
    GridColumn column = *this;
    column.header_tip = tip;
    return column;
}

// The caption is the computed value of every row, and one character is added to its length: a
// caption of 6 letters asks for 7.
GridColumn GridColumn::button(const QString& caption, std::function<void(Row&)> on_press) {
    GridColumn column(
        {}, [caption](const Row&) { return Value(caption); }, static_cast<int>(caption.size()) + 1);
    column.pressed = std::move(on_press);
    return column;
}

class Grid::Model : public QAbstractTableModel {
public:
    explicit Model(Grid& grid) : QAbstractTableModel(grid.widget_), grid_(grid) {}

    // Qt must hear of a changed row count between beginResetModel() and endResetModel(), so the
    // view is told count_, not the live size of the vector. With a placeholder an empty list still
    // reports one row. A reset makes the view forget its current cell, which show_value() then
    // sets again. When the count is the same nothing is announced, and the repaint at the end of
    // show_value() brings out new contents.
    void follow_rows() {
        const int count = std::max(grid_.row_count(), grid_.placeholder_ ? 1 : 0);
        if (count == count_) return;
        beginResetModel();
        count_ = count;
        endResetModel();
    }

    int rowCount(const QModelIndex&) const override { return count_; }
    int columnCount(const QModelIndex&) const override { return static_cast<int>(grid_.columns_.size()); }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role == Qt::ToolTipRole && orientation == Qt::Horizontal) return grid_.columns_[section].header_tip;
        if (role != Qt::DisplayRole) return {};
        if (orientation == Qt::Horizontal) return grid_.columns_[section].header;
        return section < grid_.row_count() && is_marked(grid_.rows_[section]) ? "×" : "";
    }

    // Qt paints at any time, also while a dialog stands over rows that are being rebuilt, and cannot take an Error.
    QVariant data(const QModelIndex& cell, int role) const override try {
        // The view may still believe in more rows than the vector now holds, so the row is checked
        // against the live count. The surplus rows are blank, except that in an empty list they
        // carry the placeholder.
        if (cell.row() >= grid_.row_count())
            return role == Qt::DisplayRole && grid_.rows_.empty() ? placeholder(cell.column()) : QVariant();
        const Row& row = grid_.rows_[cell.row()];
        const GridColumn& column = grid_.columns_[cell.column()];
        if (column.pressed && role == Qt::TextAlignmentRole) return Qt::AlignCenter;
        if (column.pressed && role == Qt::BackgroundRole) return grid_.view_->palette().midlight();
        switch (role) {
            case Qt::DisplayRole: return grid_.text(row, column);
            case Qt::TextAlignmentRole: return alignment(grid_.value(row, column), cell.column()).toInt();
            case Qt::BackgroundRole:
                // A column's own colour goes before the tint of editable cells, even when the
                // function returns an invalid colour.
                if (column.background) return column.background(row);
                return grid_.is_editable(cell.column()) ? colour::focused : QVariant();
            case Qt::ForegroundRole: return foreground(row);
            case Qt::FontRole: return is_marked(row) ? struck_out() : QVariant();
            default: return {};
        }
    } catch (const Error& error) {
        // The message of the error takes the place of the cell's text; the other roles fall back
        // to the defaults.
        return role == Qt::DisplayRole ? error.message() : QVariant();
    }

private:
    /// Numbers align right, and so do codes: a column whose every text is made of digits, as "  14" in a text field.
    /// A column where some texts have letters ("АБ", "20001-20050;") aligns left throughout, as names do.
    Qt::Alignment alignment(const Value& value, int column) const {
        // The size is compared first because digit_columns_ is empty until measure_texts() has
        // run, and the view may paint before that.
        const bool right = value.kind() == Value::Kind::number ||
                           (value.kind() == Value::Kind::text && grid_.digit_columns_.size() > size_t(column) &&
                            grid_.digit_columns_[column]);
        return Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft);
    }
    // The word is shown in those columns that have room for it whole. A column of 60 pixels leaves
    // 52, so a word of 55 is left out there.
    QVariant placeholder(int column) const {
        constexpr int cell_margins = 8;
        const QString& word = grid_.placeholder_word_;
        if (word.isEmpty()) return {};
        const int room = grid_.view_->columnWidth(column) - cell_margins;
        return grid_.view_->fontMetrics().horizontalAdvance(word) <= room ? word : QVariant();
    }
    bool is_marked(const Row& row) const { return grid_.mark_ && row[*grid_.mark_]; }
    QVariant foreground(const Row& row) const {
        // The mark goes before the row's own colour, so a row marked for deletion is faint
        // whatever row_colour_ would give.
        const QColor colour = is_marked(row) ? colour::faint : grid_.row_colour_ ? grid_.row_colour_(row) : QColor();
        return colour.isValid() ? colour : QVariant();
    }
    QVariant struck_out() const {
        QFont font = grid_.view_->font();
        font.setStrikeOut(true);
        return font;
    }

    Grid& grid_;
    int count_ = 0;
};

/// Leaves the mouse to the grid, so that a cell is always finished before another becomes current.
class Grid::View : public QTableView {
public:
    QSize sizeHint() const override { return minimumSize(); }
    Grid* grid = nullptr;

protected:
    // The base class is not called, because it would make the clicked cell current before store()
    // has had its chance to refuse.
    void mousePressEvent(QMouseEvent* event) override {
        grid->form_.act([&] { grid->clicked(indexAt(event->pos())); });
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        grid->form_.act([&] {
            // Qt sends a press for the first click and this event in place of the second press.
            // clicked() is true when the cell could be reached and was not a button, so a button
            // is pressed once more instead of being activated.
            if (grid->clicked(indexAt(event->pos()))) grid->activate();
        });
    }
    // Left empty so that dragging with the button down does not carry the selection along behind
    // index_.
    void mouseMoveEvent(QMouseEvent*) override {}
    void resizeEvent(QResizeEvent* event) override {
        QTableView::resizeEvent(event);
        // The pointer is set in the body of the Grid constructor, after the view exists, hence the
        // test.
        if (grid) grid->fit_columns();
    }
    void contextMenuEvent(QContextMenuEvent* event) override {
        if (contextMenuPolicy() == Qt::DefaultContextMenu) grid->show_menu(event->globalPos());
    }
    /// A list without the focus shows its current row paler, so that several lists can stand side by side. An empty
    /// list has no row to show the focus by, and is tinted as a focused box is.
    void paintEvent(QPaintEvent* event) override {
        const QPalette usual = QApplication::palette();
        const auto group = hasFocus() ? QPalette::Active : QPalette::Inactive;
        const QColor base = hasFocus() && grid->rows_.empty() ? colour::focused : usual.color(QPalette::Base);
        // setPalette() asks for another repaint, so it is called just when a colour differs;
        // without the comparison each painting would bring on the next.
        if (QPalette own = palette(); own.highlight().color() != usual.color(group, QPalette::Highlight) ||
                                      own.color(QPalette::Active, QPalette::Base) != base) {
            for (const auto role : {QPalette::Highlight, QPalette::HighlightedText}) {
                own.setColor(role, usual.color(group, role));
            }
            own.setColor(QPalette::Active, QPalette::Base, base);
            setPalette(own);
        }
        QTableView::paintEvent(event);
    }
};

Grid::Grid(FmBlank& form, std::vector<Row>& rows, std::vector<GridColumn> columns)
    : Chained(form, new View, {}, When::always),
      rows_(rows),
      columns_(std::move(columns)),
      view_(static_cast<View*>(widget_)),
      model_(new Model(*this)),
      editor_(new Editor(view_->viewport())) {
    static_cast<View*>(view_)->grid = this;
    view_->setModel(model_);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setAlternatingRowColors(true);
    view_->setWordWrap(false);
    view_->setCornerButtonEnabled(false);
    view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A style may set a minimum height for sections that is greater than the row height chosen
    // below; zero lifts that limit.
    view_->verticalHeader()->setMinimumSectionSize(0);
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 7);
    editor_->hide();

    QHeaderView* header = view_->horizontalHeader();
    header->setHighlightSections(false);
    header->setSectionsClickable(false);
    // Room for the vertical scroll bar is counted from the start, so that its appearance does not
    // take width from the columns.
    int total = view_->verticalScrollBar()->sizeHint().width() + 4;
    for (int place = 0; const GridColumn& column : columns_) {
        const int heading = view_->fontMetrics().size(0, column.header).width();
        const int width = std::max(width_of(column.characters, *view_), heading) + 14;
        header->resizeSection(place++, width);
        natural_widths_.push_back(width);
        total += width;
    }
    constexpr int widest_grid = 980;
    if (!columns_.empty()) {
        // The column that receives the spare width in fit_columns(). Of several with the same
        // number of characters the first is taken.
        widest_ = static_cast<int>(std::ranges::max_element(columns_, {}, &GridColumn::characters) - columns_.begin());
    }
    // Columns that need more than this do not widen the window; the list scrolls sideways instead.
    view_->setMinimumWidth(std::min(total, widest_grid));
    lines(8);
}

Grid& Grid::lines(int count) {
    // One more row is counted for the header. With rows of 23 pixels, 8 lines come to 23 * 9 + 6 =
    // 213.
    view_->setMinimumHeight(view_->verticalHeader()->defaultSectionSize() * (count + 1) + 6);
    return *this;
}

Grid& Grid::without_header() {
    view_->horizontalHeader()->hide();
    view_->setShowGrid(false);
    return *this;
}

Grid& Grid::with_placeholder(QString word) {
    placeholder_ = true;
    placeholder_word_ = std::move(word);
    return *this;
}

Grid& Grid::on_activate(Action action) {
    on_activate_ = std::move(action);
    return *this;
}

Grid& Grid::on_header_click(std::function<void(int)> action) {
    view_->horizontalHeader()->setSectionsClickable(true);
    // The header signal comes outside the view's mouse handlers, so the call is put through act()
    // here to have its errors reported and the controls refreshed.
    QObject::connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, view_,
                     [this, action](int column) { form_.act([&] { action(column); }); });
    return *this;
}

Grid& Grid::list_actions(ListActions actions) {
    actions_ = std::move(actions);
    return *this;
}

Grid& Grid::deletion_marks(const FlagField& flag) {
    mark_ = flag;
    // The vertical header serves as the column of marks. Its visibility is left to show_value(),
    // which shows it while the form is editing.
    view_->verticalHeader()->setFixedWidth(width_of(3, *view_));
    view_->verticalHeader()->setToolTip("Вилучити або повернути рядок - (DEL)");
    QObject::connect(view_->verticalHeader(), &QHeaderView::sectionClicked, view_,
                     [this](int index) { form_.act([&] { toggle_mark(index); }); });
    return *this;
}

Grid& Grid::row_colour(std::function<QColor(const Row&)> colour) {
    row_colour_ = std::move(colour);
    return *this;
}

Grid& Grid::tab_leaves() {
    tab_leaves_ = true;
    return *this;
}

// The index to use for reading the rows: index_ may point past the end after rows were removed, so
// 5 in a list of 3 rows gives 2. An empty list gives -1, which callers must rule out before they
// index rows_.
int Grid::current_index() const {
    return std::min(index_, row_count() - 1);
}

Row Grid::current() const {
    return rows_.empty() ? Row() : rows_[current_index()];
}

// Typing not yet stored is discarded, and changed() is not called, unlike in move_to(). An index
// beyond the last row is accepted here and clamped by current_index().
void Grid::select(int index) {
    drop_typing();
    index_ = std::max(index, 0);
}

// A name that no column has leaves the current column as it is, while the row is still selected.
void Grid::select_cell(int index, FieldName name) {
    select(index);
    const auto found = std::ranges::find_if(columns_, [&](const GridColumn& each) { return each.field.name == name; });
    if (found != columns_.end()) column_ = static_cast<int>(found - columns_.begin());
}

// When no row has the value the result is false, and both the selection and the open typing are
// left alone.
bool Grid::select(FieldName name, const Value& value) {
    const auto found = std::ranges::find_if(rows_, [&](const Row& row) { return row[name] == value; });
    if (found != rows_.end()) select(static_cast<int>(found - rows_.begin()));
    return found != rows_.end();
}

void Grid::focus_column(FieldName name) {
    drop_typing();
    const auto found = std::ranges::find(columns_, name, [](const GridColumn& column) { return column.field.name; });
    if (found != columns_.end()) column_ = static_cast<int>(found - columns_.begin());
    focus();
}

// Just the arrow in the header is set; putting rows_ in that order is up to the caller.
void Grid::show_sorted_by(int column) {
    view_->horizontalHeader()->setSortIndicatorShown(true);
    view_->horizontalHeader()->setSortIndicator(column, Qt::AscendingOrder);
}

QStringList Grid::texts(int index) const {
    QStringList cells;
    for (const GridColumn& column : columns_) cells << text(rows_.at(index), column);
    return cells;
}

Value Grid::value(const Row& row, const GridColumn& column) const {
    return column.computed ? column.computed(row) : row[column.field.name];
}

// The text as shown, also used for measuring and for the search by letter, so that these agree
// with the screen. A column with choices already has its final text, and formatting it by the
// field of the code would be wrong.
QString Grid::text(const Row& row, const GridColumn& column) const {
    const Value cell = value(row, column);
    if (column.choices) return cell.text();
    if (cell.kind() == Value::Kind::flag) return cell.flag() ? "✓" : "";
    // A column made from a bare name knows neither type nor scale, which its width of 0 tells; the
    // row's own description is used if it has one, else that of the column.
    const Column* own = column.field.width == 0 ? row.structure().find(column.field.name) : nullptr;
    return display_text(cell, own ? *own : column.field).trimmed();
}

// Tells whether the grid works by cells or by whole rows. It looks at neither the locks nor the
// presence of rows, so the manner of selection does not change when the list runs empty or a cell
// is locked.
bool Grid::is_editable() const {
    return form_.editing() && std::ranges::any_of(columns_, &GridColumn::is_editable);
}

// Tells whether the cell can be edited now. True implies that there is a row, on which store() and
// the choice methods rely when they index rows_.
bool Grid::is_editable(int column) const {
    const GridColumn& asked = columns_[column];
    return form_.editing() && !rows_.empty() && asked.is_editable && (!asked.unlocked || asked.unlocked());
}

void Grid::show_value() {
    // Typing whose cell is gone or locked must not land in another.
    if (index_ >= row_count() || (!editor_->isHidden() && !is_editable(column_))) drop_typing();
    // The model has to know the new count before an index is asked of it below, or a row just
    // added would have no valid cell.
    model_->follow_rows();
    measure_texts();
    index_ = std::max(current_index(), 0);
    if (const auto first = std::ranges::find_if(columns_, &GridColumn::is_editable); first != columns_.end()) {
        // The current column may be locked or never editable. The first column declared editable
        // is taken then, even if it is locked itself at the moment.
        if (!is_editable(column_)) column_ = static_cast<int>(first - columns_.begin());
    }
    view_->verticalHeader()->setVisible(mark_ && form_.editing());
    const auto behaviour = is_editable() ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows;
    const QModelIndex cell = model_->index(index_, column_);
    // A refresh that moves nothing leaves the view's selection alone. After a model reset the
    // view's index is invalid, so it differs and is set again.
    if (cell != view_->currentIndex() || behaviour != view_->selectionBehavior()) {
        view_->setSelectionBehavior(behaviour);
        view_->selectionModel()->setCurrentIndex(
            cell, QItemSelectionModel::ClearAndSelect |
                      (is_editable() ? QItemSelectionModel::NoUpdate : QItemSelectionModel::Rows));
    }
    // The rows are changed behind the model's back, without dataChanged(), so the repaint has to
    // be asked for.
    view_->viewport()->update();
    view_->verticalHeader()->viewport()->update();
}

void Grid::measure_texts() {
    // Measuring takes a while, and a refresh comes with every key: the rows are measured again only when they are
    // others, which their count or their first and last rows tell, or when the current one, which may have been
    // edited, has changed.
    QStringList signature{QString::number(row_count())};
    std::pair<int, QStringList> current{-1, {}};
    if (!rows_.empty()) {
        signature << texts(0) << texts(row_count() - 1);
        current.first = std::clamp(index_, 0, row_count() - 1);
        current.second = texts(current.first);
    }
    // A different text counts as an edit only on the same row as last time; merely moving from row
    // 3 to row 4 does not cause a new measuring.
    const bool is_edited = current.first == measured_current_.first && current.second != measured_current_.second;
    measured_current_ = std::move(current);
    if (signature == measured_ && !is_edited) return;
    measured_ = std::move(signature);
    // Enough rows to see how long the names run and whether a column holds codes.
    constexpr int measured_rows = 200;
    const QFontMetrics metrics = view_->fontMetrics();
    std::vector<int> widths(columns_.size(), 0);
    // Each column counts as digits until a text proves otherwise. Empty texts are passed over, but
    // a column with nothing except empty texts is no column of codes.
    digit_columns_.assign(columns_.size(), true);
    for (size_t place = 0; place < columns_.size(); ++place) {
        const GridColumn& column = columns_[place];
        // A name shown from a list is a name, whatever its code.
        if (column.pressed || column.choices) digit_columns_[place] = false;
        // The width stays 0, which makes fit_columns() keep the natural width of a button column.
        if (column.pressed) continue;
        bool any = false;
        for (int index = 0; index < std::min(row_count(), measured_rows); ++index) {
            const QString shown = text(rows_[index], column);
            widths[place] = std::max(widths[place], metrics.horizontalAdvance(shown));
            if (shown.isEmpty()) continue;
            any = true;
            if (!std::ranges::all_of(shown, [](QChar each) { return each.isDigit(); })) digit_columns_[place] = false;
        }
        if (!any) digit_columns_[place] = false;
    }
    // The alignment flags are already updated at this point; just the fitting is skipped when the
    // widths are the same.
    if (widths == text_widths_) return;
    text_widths_ = std::move(widths);
    fit_columns();
}

// A column is as wide as its field, and wider where its texts run longer. When the window has no room for that, the
// columns shrink to their texts, so that nothing is cut while they can all show whole; only where even that does not
// fit does the list keep the fields' widths and scroll sideways. What is left over goes to the widest column.
void Grid::fit_columns() {
    if (widest_ < 0 || text_widths_.size() != columns_.size()) return;
    constexpr int cell_margins = 14;
    const int room = view_->viewport()->width();
    std::vector<int> roomy = natural_widths_;
    std::vector<int> tight = natural_widths_;
    for (size_t place = 0; place < columns_.size(); ++place) {
        if (!text_widths_[place]) continue;
        const int heading = view_->fontMetrics().size(0, columns_[place].header).width();
        tight[place] = std::max(text_widths_[place], heading) + cell_margins;
        roomy[place] = std::max(natural_widths_[place], tight[place]);
    }
    const auto sum = [](const std::vector<int>& widths) { return std::accumulate(widths.begin(), widths.end(), 0); };
    // Take natural widths of 100 and 200 and texts that need 150 and 120 with margins. Room for
    // 400 gives 150 and 200, and the spare 50 goes to the widest column; room for 300 gives 150
    // and 120 with 30 to spare; room for 250 fits neither sum, so 100 and 200 stay and the list
    // scrolls.
    const std::vector<int>& chosen = sum(roomy) <= room ? roomy : sum(tight) <= room ? tight : natural_widths_;
    const int spare = std::max(0, room - sum(chosen));
    QHeaderView* header = view_->horizontalHeader();
    for (size_t place = 0; place < columns_.size(); ++place) {
        const int width = chosen[place] + (static_cast<int>(place) == widest_ ? spare : 0);
        // A resize can bring or remove a scroll bar and so lead back here through resizeEvent();
        // sections that already fit are not touched.
        if (header->sectionSize(static_cast<int>(place)) != width)
            header->resizeSection(static_cast<int>(place), width);
    }
}

// Finishes the current cell and must come before a move away from it. The column's left function
// runs even when nothing was typed. On its refusal the value is already in the row and the editor
// is hidden, but the false result keeps callers from moving.
bool Grid::store() {
    if (!is_editable(column_)) return true;
    const GridColumn& column = columns_[column_];
    Row& row = rows_[current_index()];
    if (!editor_->isHidden() && editor_->is_typed()) row.set(column.field, editor_->value());
    drop_typing();
    return !column.left || column.left(row);
}

void Grid::drop_typing() {
    if (editor_->isHidden()) return;
    // Qt passes the focus on when the widget that has it is hidden, so the view takes it
    // beforehand and the keys keep coming to the grid.
    if (form_.focusWidget() == editor_) view_->setFocus();
    editor_->hide();
}

void Grid::take_focus() {
    (editor_->isHidden() ? static_cast<QWidget*>(view_) : editor_)->setFocus(Qt::OtherFocusReason);
}

// Does not store; callers do that first. Distances past either end are cut off, which is how Home
// and End can move by the whole row count.
void Grid::move_to(int index, int column) {
    index = std::clamp(index, 0, std::max(row_count() - 1, 0));
    column_ = column;
    // index_ and column_ are both set before changed() runs, so that its listeners see the new
    // cell. A move within the row does not call it.
    if (std::exchange(index_, index) != index) changed();
}

/// To the next editable cell, along the row and then down. False at either end.
bool Grid::step_cell(int direction) {
    const int width = static_cast<int>(columns_.size());
    // Cells are numbered along the rows: with 4 columns, row 2 and column 3 make 11, and one step
    // on is 12, which is row 3 and column 0. Cells that are not editable are stepped over.
    for (int place = current_index() * width + column_ + direction; place >= 0 && place < row_count() * width;
         place += direction) {
        if (!is_editable(place % width)) continue;
        // A refusal by store() still gives true, because the key has been dealt with and the focus
        // must not go on to another control.
        if (store()) move_to(place / width, place % width);
        return true;
    }
    return false;
}

void Grid::open_choices() {
    auto* menu = new QMenu(view_);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const FieldName name = columns_[column_].field.name;
    for (const Choice& choice : columns_[column_].choices()) {
        // popup() returns at once, so the choice arrives later as an event of its own and needs
        // its own act(). The field name is captured, and the row is the one current at the time of
        // the choice.
        QAction* entry = menu->addAction(
            choice.text, [this, name, choice] { form_.act([&] { rows_[current_index()].set(name, choice.value); }); });
        if (choice.value == current()[name]) menu->setActiveAction(entry);
    }
    menu->popup(view_->viewport()->mapToGlobal(view_->visualRect(model_->index(index_, column_)).bottomLeft()));
}

void Grid::choose_by_letter(const QString& letter) {
    const FieldName name = columns_[column_].field.name;
    std::vector<Choice> all = columns_[column_].choices();
    const auto chosen = std::ranges::find(all, current()[name], &Choice::value);
    // The search starts behind the present choice, which itself comes last. With Apple, Avocado
    // and Banana, the letter A on Apple gives Avocado, and A again gives Apple; if there is one
    // match alone, it stays chosen.
    if (chosen != all.end()) std::ranges::rotate(all, chosen + 1);
    const auto next = std::ranges::find_if(
        all, [&](const Choice& each) { return each.text.startsWith(letter, Qt::CaseInsensitive); });
    if (next != all.end()) rows_[current_index()].set(name, next->value);
}

void Grid::open_editor() {
    if (columns_[column_].choices) return open_choices();
    if (!editor_->isHidden()) return;
    // The view has to stand on the current cell, scrolled into sight, before visualRect() is asked
    // for the place of the editor.
    show_value();
    editor_->set_column(columns_[column_].field);
    editor_->show_value(value(current(), columns_[column_]));
    editor_->setGeometry(view_->visualRect(model_->index(index_, column_)));
    editor_->show();
    editor_->setFocus();
    // With everything selected, the key that opened the editor replaces the old value when it is
    // typed, and clears it when it is Delete or Backspace.
    editor_->selectAll();
}

void Grid::toggle_mark(int index) {
    // The index is checked after store(), because the column's left function may have changed the
    // rows. The marked row need not be the current one.
    if (!form_.editing() || !store() || index >= row_count()) return;
    rows_[index].set(*mark_, !rows_[index][*mark_]);
    changed();
}

bool Grid::clicked(const QModelIndex& cell) {
    if (!cell.isValid() || !store()) return false;
    // In an editable grid a click on a cell that cannot be edited moves to its row but keeps the
    // former column. The button is then pressed by the clicked column, with its row already
    // current.
    move_to(cell.row(), !is_editable() || is_editable(cell.column()) ? cell.column() : column_);
    return !press(columns_[cell.column()]);
}

bool Grid::press(const GridColumn& column) {
    if (!column.pressed || rows_.empty() || !form_.editing()) return false;
    drop_typing();
    column.pressed(rows_[current_index()]);
    return true;
}

void Grid::activate() {
    if (is_editable(column_)) return open_editor();
    if (rows_.empty()) return;
    // The grid's own action goes before the edit action of the list. With neither, nothing
    // happens.
    if (const Action& action = on_activate_ ? on_activate_ : actions_.edit) action();
}

void Grid::show_menu(QPoint place) {
    if (!actions_.add || !form_.editing()) return;
    auto* menu = new QMenu(view_);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto offer = [&](const char* picture, const char* prompt, const Action& action, bool enabled) {
        if (!menu->isEmpty()) menu->addSeparator();
        // A missing action for deletion leaves its entry visible but disabled, whereas a missing
        // edit action leaves the entry out altogether.
        menu->addAction(icon(picture), prompt, [this, action] { form_.act(action); })->setEnabled(enabled && action);
    };
    offer("add", "Ввод нового запису - (INS)", actions_.add, true);
    if (actions_.edit) offer("edit", "Редагування запису - (+)", actions_.edit, !rows_.empty());
    offer("delete", "Вилучення запису - (DEL)", actions_.remove, !rows_.empty());
    menu->popup(place);
}

bool Grid::handle_key(QKeyEvent& event) {
    // A page is one row less than fits, so a row stays in sight for orientation: 230 pixels with
    // rows of 23 give 9. A very low list still moves by 1.
    const int page = std::max(view_->viewport()->height() / view_->verticalHeader()->defaultSectionSize() - 1, 1);
    const std::map<int, int> moves = {
        {Qt::Key_Up, -1},         {Qt::Key_Down, +1},           {Qt::Key_PageUp, -page},
        {Qt::Key_PageDown, page}, {Qt::Key_Home, -row_count()}, {Qt::Key_End, row_count()}};
    // While the editor is open, Home and End belong to the text in it; the other moving keys store
    // it and change the row.
    const bool is_editor_key = !editor_->isHidden() && (event.key() == Qt::Key_Home || event.key() == Qt::Key_End);
    if (const auto move = moves.find(event.key()); move != moves.end() && !is_editor_key) {
        if (store()) move_to(current_index() + move->second, column_);
        return true;
    }
    // Space presses the first button column for the current row, wherever column_ stands. press()
    // is false for columns that are not buttons, so the search passes them by.
    if (event.key() == Qt::Key_Space &&
        std::ranges::any_of(columns_, [this](const GridColumn& c) { return press(c); })) {
        return true;
    }
    return is_editable(column_) ? handle_cell_key(event) : handle_list_key(event);
}

bool Grid::handle_cell_key(QKeyEvent& event) {
    const Qt::Key key = key_of(event).key();
    // False hands a key back to the form. Return goes there when the form has an action for it,
    // before it can serve as a step to the next cell.
    if (key == Qt::Key_Return && form_.has_key(key_of(event))) return false;
    // At the last editable cell step_cell() gives false, and the form can take the key. With
    // tab_leaves_ that happens at once, from whichever cell is current.
    if (key == Qt::Key_Tab || key == Qt::Key_Return) return !tab_leaves_ && step_cell(+1);
    if (key == Qt::Key_Backtab) return !tab_leaves_ && step_cell(-1);
    if (key == Qt::Key_Escape || key == Qt::Key_Insert) return false;
    if (editor_->isHidden()) {
        // The arrows move between cells as long as no editor is open; with one open they fall
        // through to it and move the cursor in the text.
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            step_cell(key == Qt::Key_Left ? -1 : +1);
            return true;
        }
        if (key == Qt::Key_Delete && mark_) {
            toggle_mark(current_index());
            return true;
        }
        if (!is_typing(event) && key != Qt::Key_F2 && key != Qt::Key_Backspace && key != Qt::Key_Delete) return false;
        if (columns_[column_].choices) {
            is_typing(event) && key != Qt::Key_Space ? choose_by_letter(event.text()) : open_choices();
            return true;
        }
        open_editor();
    }
    // A direct call to event() goes through no event filter and is not passed up to the parent
    // widgets when the editor ignores the key.
    static_cast<QObject*>(editor_)->event(&event);
    return true;
}

bool Grid::handle_list_key(QKeyEvent& event) {
    const Qt::Key key = key_of(event).key();
    if (key == Qt::Key_Return && on_activate_) {
        activate();
        return true;
    }
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        view_->horizontalScrollBar()->triggerAction(key == Qt::Key_Left ? QScrollBar::SliderPageStepSub
                                                                        : QScrollBar::SliderPageStepAdd);
        return true;
    }
    if (!form_.editing()) return false;
    // With list actions set, these three keys are used up even if the action is missing or the
    // list is empty. Insert alone works without rows.
    if (actions_.add && (key == Qt::Key_Insert || key == Qt::Key_Plus || key == Qt::Key_Delete)) {
        const Action& action = key == Qt::Key_Insert ? actions_.add
                               : key == Qt::Key_Plus ? actions_.edit
                                                     : actions_.remove;
        if (action && (key == Qt::Key_Insert || !rows_.empty())) action();
        return true;
    }
    if (!is_typing(event) || !event.text().front().isLetterOrNumber() || form_.has_key(key_of(event))) return false;
    // A letter goes to the next row with a text that begins with it.
    for (int step = 1; step <= row_count(); ++step) {
        const int index = (current_index() + step) % row_count();
        // The text compared is that of the column with the most characters, not of the current
        // column.
        const auto widest = std::ranges::max_element(columns_, {}, &GridColumn::characters);
        if (!text(rows_[index], *widest).startsWith(event.text(), Qt::CaseInsensitive)) continue;
        move_to(index, column_);
        break;
    }
    return true;
}

}  // namespace kriostor
