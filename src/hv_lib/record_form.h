#pragma once

#include "hv_lib/form.h"

namespace kriostor {

/// The buttons of the record bar. A form may hide or disable them through their own settings.
struct Pb {
    Button& iTop;
    Button& iPrev;
    Button& iNext;
    Button& iEnd;
    Button& iAdd;   ///< Add, and Save while editing
    Button& iEdit;  ///< Edit, and Undo while editing
    Button& iDel;
    Button& iExit;
};

/// A form that walks a table with the record bar and edits one row at a time. It opens on the last row.
///
/// `record` is the row shown, and while editing the edit copy: nothing is written before Save, and Undo only reads
/// the row again. Keys: Ins or Space add and save, "+" edits and undoes, Del deletes, Esc undoes or closes, and PgUp,
/// PgDn, Home and End move.
class FmButton : public FmBlank {
public:
    FmButton(Windows& windows, const QString& caption, TableRef table);

    bool editing() const override { return mode_ != Mode::browsing; }
    bool adding() const { return mode_ == Mode::adding; }

    void add();
    void edit();
    /// When it fails the form says why and stays editing, so that nothing typed is lost.
    void save();
    void undo();
    void remove();

    /// Shows that row, if it is there. Does nothing while editing.
    void go_to(int recno);
    void go_first();
    void go_last();
    /// Reads the row shown anew. Does nothing while editing.
    void reload();

    /// The row that was shown when Add or Edit was pressed.
    const Row& previous() const { return previous_; }

protected:
    /// The heading, the body, and the record bar with the form's own `tools` in its middle.
    void set_body(const QString& title, const Items& body, const Items& tools = {});
    /// Where Add and Edit put the focus; else in the first field.
    void start_in(Control& control) { parentfocus_ = &control; }
    /// A Save with one of these empty is an Undo, without a word.
    void require(std::vector<FieldName> fields) { required_ = std::move(fields); }
    /// The rows to walk, in their order; else all rows as stored.
    void walk(std::function<std::vector<int>(const Table&)> record_numbers) { walk_ = std::move(record_numbers); }

    /// `record` has been read, or is new: the place to load its lines.
    virtual void record_shown() {}
    /// Edit and Delete are disabled on the row shown.
    virtual bool is_frozen() const { return false; }
    // These may refuse, with a message of their own.
    virtual bool may_add() { return true; }
    virtual bool may_edit() { return true; }
    virtual bool may_save() { return true; }
    virtual bool may_remove() { return true; }
    virtual void edit_started() {}
    /// What Delete commits. `row` is `record` as it is stored at this moment.
    virtual void erase(Transaction& change, const Row& row) { change.remove(row); }
    /// After a successful Save or Delete.
    virtual void committed() {}

    void activated() override;
    void escape() override;
    bool may_close() override { return !editing(); }
    Control* home_control() const override;

    const TableRef table;
    const Pb pb1;

private:
    enum class Mode { browsing, adding, editing };

    Pb make_bar();
    void start(Mode mode);
    void stop_editing(int recno);
    void show_row(const Row& row);
    void show_nearest(int recno);
    /// The row after (+1) or before (-1) `recno`; from 0, the first or the last.
    Row neighbour(int recno, int direction) const;
    void show_mode();

    Mode mode_ = Mode::browsing;
    Row previous_;
    Control* parentfocus_ = nullptr;
    std::vector<FieldName> required_;
    std::function<std::vector<int>(const Table&)> walk_;
    bool read_only_ = false;
    bool positioned_ = false;
    bool topfile_ = true;
    bool endfile_ = true;
};

}  // namespace kriostor
