#pragma once

// A small directory: a list with Ins, "+" and Del, and the dialog that edits one of its rows.

#include "foundation/forms/form.h"

namespace kriostor {

/// Edits one row, stored or new, as its `record`. When saving fails it says why and stays open. It is left by its
/// buttons or by Esc, never by the close box.
class EntryDialog : public Form {
public:
    /// Shows the dialog modally. Gives the row as saved, or no row.
    Row ask() { return exec() ? record : Row(); }

protected:
    EntryDialog(Desktop& desktop, const QString& caption, const Row& row);

    /// Saves and closes.
    void save();
    /// The same, but a row without a name is dropped.
    void save_named(const TextField& name);
    /// Gives the new `record` its code, inside the commit, where no other PC can draw the same.
    virtual void give_code(Transaction& change) = 0;

    void write(Transaction& change) override;
    void escape() override { close_form(); }
    bool may_close() override { return false; }
};

/// The entry dialog of a directory that has only a code and a name.
class NameDialog : public EntryDialog {
public:
    using NewCode = std::function<Value(Transaction&)>;
    NameDialog(Desktop& desktop, const QString& caption, const Row& row, const Column& code, const TextField& name,
               NewCode new_code);

private:
    void give_code(Transaction& change) override { record.set(code_, new_code_(change)); }

    Column code_;
    NewCode new_code_;
};

/// The list. A directory says how a row is edited, and ends its constructor with set_body().
class DirectoryList : public Form {
protected:
    struct Setup {
        QString caption;
        TableDef table;
        Column code;
        Column name;
        QString tip = "Перелік";
        std::vector<GridColumn> columns;
        bool enter_closes = true;
    };
    DirectoryList(Desktop& desktop, Setup setup);

    /// With the directory's own controls beside the exit button.
    void set_body(const Items& tools = {});
    /// The rows to show, each with the code; else the whole table by name.
    virtual std::vector<Row> listed();
    /// Opens the entry dialog on a stored or a new row of the table, and gives what it gives.
    virtual Row edit(const Row& row) = 0;
    /// Asked after the user has confirmed. It tells why not; else it is ctd().
    virtual bool may_remove(const Value& code);
    virtual void removed() {}

    void add();
    /// Reads the list anew, and stays on the same row or, when that is gone, on the same line.
    void reload();
    void activated() override { reload(); }

    std::vector<Row> rows;
    Grid& list;

private:
    Row stored() const;
    void open_entry(const Row& row);
    void remove();

    Setup setup_;
};

}  // namespace kriostor
