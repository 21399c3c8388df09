/*
 * Shows rows in a grid from a vector that the form holds itself, filled from a stored table, a
 * work table or bare line numbers. Each constructor fills rows_ first and then calls lay_out(),
 * which makes the grid columns from a structure and sets the body. In an editable form a typed
 * cell passes its row to save().
 */
#include "foundation/forms/browse_form.h"

namespace kriostor {
namespace {

/// The column of a list's rows that holds the number of the line that each row shows.
constexpr WholeField line_number{"line", 9};

}  // namespace

BrowseForm::BrowseForm(Desktop& desktop, const TableRef& table, Access access, int recno)
    : Form(desktop, table.path), rows_(tables[table].rows()) {
    use(table);
    // Needs rows_ in ascending recno order. When the row asked for is gone, the next higher one is
    // taken: among 3, 5 and 9, a request for 6 selects index 2.
    const auto start = std::ranges::lower_bound(rows_, recno, {}, &Row::recno);
    lay_out(tables[table].structure(), access).select(static_cast<int>(start - rows_.begin()));
}

BrowseForm::BrowseForm(Desktop& desktop, const QString& caption, const WorkTable& rows, Access access,
                       const Heads& heads)
    : Form(desktop, caption), rows_(rows.rows) {
    lay_out(rows.structure(), access, heads);
}

BrowseForm::BrowseForm(Desktop& desktop, const QString& caption, const std::vector<Column>& columns, int count,
                       Lines lines)
    : Form(desktop, caption) {
    // Each row of the grid holds no more than the number of its line.
    WorkTable numbers(caption, {line_number});
    numbers.rows.reserve(count);
    // Counted from 0, so `lines` is asked for 0 to count - 1.
    for (int line = 0; line < count; ++line) numbers.append({{line_number, line}});
    rows_ = std::move(numbers.rows);
    lay_out(WorkTable(caption, columns).structure(), Access::read_only, {}, lines);
}

Grid& BrowseForm::lay_out(const Structure& structure, Access access, const Heads& heads, const Lines& lines) {
    std::vector<GridColumn> columns;
    for (const Column& field : structure.columns()) {
        if (field.type == FieldType::picture) continue;
        const QString name = field.name.text();
        GridColumn column(heads.contains(name) ? heads.at(name) : name, field,
                          field.width == 0 && field.type != FieldType::date ? 14 : 0);
        if (lines) {
            // Holds copies of `lines` and the name, because it runs when a cell is shown, after
            // this call has ended.
            column.computed = [lines, name = field.name](const Row& row) { return lines(row[line_number], name); };
        }
        // Fields of other types stay read only even in an editable form.
        const bool can_be_typed = field.type == FieldType::text || field.type == FieldType::date || is_numeric(field);
        columns.push_back(access == Access::editable && can_be_typed
                              ? column.editable([this](Row& row) { return save(row); })
                              : column);
    }
    Grid& list = grid(rows_, std::move(columns)).lines(18);
    set_body(column({list, row({label([this] { return QString("Записів: %1").arg(rows_.size()); }), spring(),
                                button("Вихід", [this] { request_close(); }).picture("exit")})}));
    return list;
}

bool BrowseForm::save(Row& row) {
    if (row.is_new() || !row.is_changed()) return true;
    try {
        tables.save(row);
    } catch (const Error& error) {
        // Put back to the values read, so that the grid does not go on showing what the table has
        // refused.
        row = row.as_read();
        report_failure(error);
        return false;
    }
    return true;
}

}  // namespace kriostor
