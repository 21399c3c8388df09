#pragma once

#include <QTableView>

#include "hv_lib/controls.h"
#include "platform/store/row.h"

namespace kriostor {

struct GridColumn {
    /// As wide as the field unless `characters` says otherwise.
    GridColumn(QString header, const Column& field, int characters = 0);
    /// A column of a query's result, shown with the decimals that it has there.
    GridColumn(QString header, const char* name, int characters);
    GridColumn(QString header, std::function<Value(const Row&)> computed, int characters,
               int scale = Column::any_scale);

    /// Can be typed into while the form is editing. `left` runs whenever a cell of it is left, with the typed value
    /// in the row; false keeps the cell.
    GridColumn editable(std::function<bool(Row&)> left = {}) const;
    /// Locked while the test fails.
    GridColumn unlocked_when(Test test) const;
    /// Shows a code by its name. It is edited from a list that Space opens, or by the first letter of a name.
    GridColumn from_list(Choices choices) const;
    GridColumn shaded(std::function<QColor(const Row&)> background) const;
    /// With a tooltip on its header.
    GridColumn explained(const QString& tip) const;

    /// A button in every row. Space presses it in the current one.
    static GridColumn button(const QString& caption, std::function<void(Row&)> pressed);

    QString header;
    QString header_tip;
    Column field;
    int characters;
    std::function<Value(const Row&)> computed;
    bool is_editable = false;
    std::function<bool(Row&)> left;
    std::function<void(Row&)> pressed;
    Test unlocked;
    Choices choices;
    std::function<QColor(const Row&)> background;
};

/// What a directory list does on Ins, "+" and Del, and from its shortcut menu `m_gp`.
struct ListActions {
    Action add;
    Action edit;    ///< not on an empty list
    Action remove;  ///< likewise
};

/// `lbox` and `grd`: a list of rows or, with editable columns, a document's lines. It shows a vector that the form
/// owns, and follows it at every refresh. The widest text column takes the spare width.
class Grid : public Chained<Grid> {
public:
    Grid(FmBlank& form, std::vector<Row>& rows, std::vector<GridColumn> columns);

    /// The least number of rows on show.
    Grid& lines(int count);
    Grid& without_header();
    /// Shows one row with the word while there are no rows; with no word, a blank one.
    Grid& with_placeholder(QString word = "Пусто");
    /// Enter and the double click on a row.
    Grid& on_activate(Action action);
    Grid& on_header_click(std::function<void(int column)> action);
    Grid& list_actions(ListActions actions);
    /// While editing, Del or a click in a leading column sets or clears this flag; a marked row is struck out.
    Grid& deletion_marks(const FlagField& flag);
    /// An invalid colour is the usual one.
    Grid& row_colour(std::function<QColor(const Row&)> colour);
    /// Tab and Enter go straight on to the next control instead of walking the editable cells.
    Grid& tab_leaves();

    /// No row when the list is empty. on_change runs when the user moves to another.
    Row current() const;
    int current_index() const;
    void select(int index);
    void select_cell(int index, FieldName column);
    /// False, and the same row as before, when no row has that value.
    bool select(FieldName name, const Value& value);
    /// Takes the focus, in the column of that field.
    void focus_column(FieldName name);
    /// Marks the header of the column that the rows are ordered by.
    void show_sorted_by(int column);
    int row_count() const { return static_cast<int>(rows_.size()); }
    /// The cells of a row as they are shown.
    QStringList texts(int index) const;

protected:
    void show_value() override;
    bool store() override;
    void drop_typing() override;
    void take_focus() override;
    bool handle_key(QKeyEvent& event) override;

private:
    class Model;
    class View;

    QString text(const Row& row, const GridColumn& column) const;
    Value value(const Row& row, const GridColumn& column) const;
    bool is_editable() const;
    bool is_editable(int column) const;
    void move_to(int index, int column);
    bool step_cell(int direction);
    void open_editor();
    void open_choices();
    void choose_by_letter(const QString& letter);
    void toggle_mark(int index);
    bool clicked(const QModelIndex& cell);
    bool press(const GridColumn& column);
    void activate();
    void show_menu(QPoint place);
    bool handle_list_key(QKeyEvent& event);
    bool handle_cell_key(QKeyEvent& event);
    void measure_texts();
    void fit_columns();

    std::vector<Row>& rows_;
    std::vector<GridColumn> columns_;
    QTableView* view_;
    Model* model_;
    Editor* editor_;
    int index_ = 0;
    int column_ = 0;
    bool placeholder_ = false;
    /// The widths that the columns' fields ask for, the widest text of each, and the column that takes what a wider
    /// window has to spare.
    std::vector<int> natural_widths_;
    std::vector<int> text_widths_;
    /// The text columns that hold only codes, aligned right as numbers are.
    std::vector<bool> digit_columns_;
    /// What the rows were measured by: their count with the first and last, and the current one.
    QStringList measured_;
    std::pair<int, QStringList> measured_current_{-1, {}};
    int widest_ = -1;
    QString placeholder_word_;
    bool tab_leaves_ = false;
    std::optional<FlagField> mark_;
    Action on_activate_;
    ListActions actions_;
    std::function<QColor(const Row&)> row_colour_;
};

}  // namespace kriostor
