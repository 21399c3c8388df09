#pragma once

#include "foundation/forms/form.h"

namespace kriostor {

/// A dialog that lists rows, narrows them by a fragment typed above the list, and gives the chosen one. Leaving the
/// box lists anew and moves on to the list; an empty list shows one row, "Пусто" unless the picker says otherwise,
/// which chooses nothing.
///
/// A picker says which rows match, and ends its constructor with set_body().
class Picker : public Form {
public:
    /// Shows the picker modally. No row when nothing was chosen.
    Row ask() { return exec() ? list.current() : Row(); }

protected:
    struct Setup {
        QString caption;
        QString label = "Фрагмент назви";
        QString tip;
        std::vector<GridColumn> columns;
        QString empty_list = "Пусто";  ///< the word on the one row of an empty list
    };
    Picker(Desktop& desktop, const Setup& setup);

    /// The rows for `fragment`, in the order in which they are listed.
    virtual std::vector<Row> matching() = 0;
    virtual void box_left() { search(); }

    /// Lays the dialog out, with more controls beside the box and beside the closing buttons, and lists the rows. The
    /// focus starts in the box unless the picker then gives it to the list.
    void set_body(const Items& beside_box = {}, const Items& beside_buttons = {});
    /// Lists matching(), with the focus on its first row.
    void search();
    void show_rows(std::vector<Row> shown);

    QString fragment;
    std::vector<Row> rows;
    Box& box;
    Grid& list;

private:
    void choose();
};

}  // namespace kriostor
