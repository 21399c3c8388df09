/*
 * Edits a small directory through a list and a modal entry dialog. The list hands edit() a new row
 * or one read afresh from the table, and the dialog works on its own copy. Once the dialog ends,
 * the list is read again and the saved row is selected.
 */
#include "foundation/forms/directory_list.h"

#include "foundation/delete_guard.h"

namespace kriostor {

EntryDialog::EntryDialog(Desktop& desktop, const QString& caption, const Row& row) : Form(desktop, caption) {
    record = row;
}

void EntryDialog::save() {
    // An outcome other than these two leaves the dialog open.
    const Saving outcome = updaterows();
    if (outcome == Saving::done) accept();
    if (outcome == Saving::declined) close_form();
}

void EntryDialog::save_named(const TextField& name) {
    // Trimmed before the test, so that a name of blanks alone counts as empty.
    record.set(name, record[name].trimmed());
    record[name].isEmpty() ? close_form() : save();
}

void EntryDialog::write(Transaction& change) {
    // The code must be in the record before Form::write() stores it; a stored row keeps the code
    // it has.
    if (record.is_new()) give_code(change);
    Form::write(change);
}

NameDialog::NameDialog(Desktop& desktop, const QString& caption, const Row& row, const Column& code,
                       const TextField& name, NewCode new_code)
    : EntryDialog(desktop, caption, row), code_(code), new_code_(std::move(new_code)) {
    set_body(column({heading(row.is_new() ? "Ввод нового значення" : "Виправлення назви"),
                     field("Назва", name).width(48), choice_buttons([this, name] { save_named(name); }, "OK")}));
}

// Members are initialised in the order of their declaration: `list` reads the columns before
// `setup` is moved into setup_, so setup_ must stay declared after it.
DirectoryList::DirectoryList(Desktop& desktop, Setup setup)
    : Form(desktop, setup.caption), list(grid(rows, setup.columns)), setup_(std::move(setup)) {
    use(setup_.table);
    list.lines(14)
        .tip(setup_.tip)
        .list_actions({
            .add = [this] { add(); },
            .edit = [this] { open_entry(stored()); },
            .remove = [this] { remove(); },
        });
    if (setup_.enter_closes) list.key(Qt::Key_Return, [this] { close_form(); });
}

void DirectoryList::set_body(const Items& tools) {
    Items below = tools;
    if (tools.empty()) below.push_back(label("INS - ввод; + - виправлення; DEL - вилучення"));
    below.insert(below.end(), {spring(), button("Вихід", [this] { close_form(); }).picture("exit")});
    Form::set_body(column({list, row(below)}));
}

std::vector<Row> DirectoryList::listed() {
    std::vector<Row> all = tables[setup_.table].rows();
    sort_rows(all, {setup_.name});
    return all;
}

bool DirectoryList::may_remove(const Value& code) {
    return ctd(session, setup_.code, code);
}

void DirectoryList::reload() {
    // Taken before the rows are replaced, since the current row is one of the old ones.
    const Value code = list.current()[setup_.code.name];
    rows = listed();
    list.select(setup_.code, code);
}

Row DirectoryList::stored() const {
    // Looked up by code, because listed() may be overridden to give rows that are not the table's
    // own. It can come back empty.
    return tables[setup_.table].find(setup_.code, list.current()[setup_.code.name]);
}

void DirectoryList::add() {
    open_entry(tables[setup_.table].new_row());
}

void DirectoryList::open_entry(const Row& row) {
    // An empty row opens no dialog, but the list is still reloaded and so loses the vanished line.
    const Row saved = row ? edit(row) : Row();
    reload();
    if (saved) list.select(setup_.code, saved[setup_.code.name]);
}

void DirectoryList::remove() {
    const Row doomed = stored();
    // A row that is already gone needs no question; removed() and reload() run all the same. A
    // refusal returns before both.
    if (doomed) {
        if (!dialogs.confirm("Витерти запис", "Знищення запису") || !may_remove(doomed[setup_.code.name])) return;
        tables.remove(doomed);
    }
    removed();
    reload();
}

}  // namespace kriostor
