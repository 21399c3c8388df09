/*
 * Runs a form over one table: the user walks through its records and adds, edits or deletes them
 * from a button bar. `record` is the row on show and mode_ tells browsing from adding and editing.
 * Moves end in show_row(), which also works out whether the row is the first or the last. add()
 * and edit() keep the row to come back to in previous_ and go through start(); save() and undo()
 * leave through stop_editing(), which reads the row from the table again. The moves do nothing
 * while a record is being edited.
 */
#include "hv_lib/record_form.h"

namespace kriostor {

FmButton::FmButton(Windows& windows, const QString& caption, TableRef main_table)
    : FmBlank(windows, caption), table(std::move(main_table)), pb1(make_bar()) {
    // The bar is built before read_only_ gets its value here. Its tests capture `this` and look at
    // the members when they are run, so they see the later value.
    use(table);
    read_only_ = tables[table].is_read_only();
    if (read_only_) dialogs.notice("The table is Read-Only. You will not be able to edit it.");
    show_mode();
}

Pb FmButton::make_bar() {
    // `at_end` must be a member: the button keeps a reference to it and so follows topfile_ or
    // endfile_ as they change. A copy would freeze the state of the moment when the bar was built.
    const auto mover = [this](const char* picture, const char* tip, const char* status, Qt::Key key, const bool& at_end,
                              Action move) -> Button& {
        Button& button = picture_button(picture, tip, std::move(move)).when(When::browsing).skip_tab().hot_key(key);
        button.widget()->setStatusTip(status);
        return button.enabled_when([&at_end] { return !at_end; });
    };
    const auto step = [this](int direction) {
        return [this, direction] { go_to(neighbour(record.recno(), direction).recno()); };
    };
    const Pb bar{
        mover("first", "Початок файлу", "Перехід на початок файлу", Qt::Key_Home, topfile_, [this] { go_first(); }),
        mover("previous", "Попередній запис", "Перехід до попереднього запису", Qt::Key_PageUp, topfile_, step(-1)),
        mover("next", "Наступний запис", "Перехід до наступного запису", Qt::Key_PageDown, endfile_, step(+1)),
        mover("last", "Кінець файлу", "Перехід до кінця файлу", Qt::Key_End, endfile_, [this] { go_last(); }),
        picture_button("add", {}, [this] { editing() ? save() : add(); })
            .cancels()
            .enabled_when([this] { return !read_only_; })
            .hot_key(Qt::Key_Insert)
            .hot_key(Qt::Key_Space),
        picture_button("edit", {}, [this] { editing() ? undo() : edit(); })
            .cancels()
            .enabled_when([this] { return !read_only_ && record && (editing() || !is_frozen()); })
            .hot_key(Qt::Key_Plus),
        picture_button("delete", "Витерти запис", [this] { remove(); })
            .when(When::on_record)
            .enabled_when([this] { return !read_only_ && !is_frozen(); })
            .hot_key(Qt::Key_Delete),
        picture_button("exit", "Вихід", [this] { request_close(); }).when(When::browsing),
    };
    // Space adds, or saves, whichever button of the bar has the focus.
    for (Button* other : {&bar.iTop, &bar.iPrev, &bar.iNext, &bar.iEnd, &bar.iEdit, &bar.iDel, &bar.iExit}) {
        // Pb holds references, so `add` is bound to the button itself and stays valid after the
        // local `bar` is gone.
        other->key(Qt::Key_Space, [&add = bar.iAdd] { add.press(); });
    }
    bar.iDel.widget()->setStatusTip("Знищення активного запису");
    bar.iExit.widget()->setStatusTip("Вихід з активної форми");
    return bar;
}

// The bar comes below the body, so its buttons also come last in the order of entry. The spring
// pushes the form's own tools and the exit button to the right edge.
void FmButton::set_body(const QString& title, const Items& body, const Items& tools) {
    Items bar = {pb1.iTop, pb1.iPrev, pb1.iNext, pb1.iEnd, gap(), pb1.iAdd, pb1.iEdit, pb1.iDel, gap(), spring()};
    bar.insert(bar.end(), tools.begin(), tools.end());
    bar.insert(bar.end(), {gap(), pb1.iExit});

    Items lines = body;
    if (!title.isEmpty()) lines.insert(lines.begin(), heading(title));
    lines.insert(lines.end(), {rule(), row(bar)});
    FmBlank::set_body(column(lines));
}

// Two buttons change their meaning with the mode: iAdd adds or saves, iEdit edits or undoes. This
// must run after a change of mode_, or their pictures and tips would promise the wrong action.
void FmButton::show_mode() {
    const auto dress = [](Button& button, const char* picture, const char* tip, const char* status = nullptr) {
        button.picture(picture).tip(tip).widget()->setStatusTip(status ? status : tip);
    };
    switch (mode_) {
        case Mode::browsing:
            dress(pb1.iAdd, "add", "Ввод нового запису");
            dress(pb1.iEdit, "edit", "Виправлення");
            break;
        case Mode::adding:
            dress(pb1.iAdd, "save", "Записати нові дані", "Записати нові дані в таблицю");
            dress(pb1.iEdit, "undo", "Відмінити ввод запису");
            break;
        case Mode::editing:
            dress(pb1.iAdd, "save", "Записати зміни");
            dress(pb1.iEdit, "undo", "Відновити попереднє значення");
            break;
    }
}

Control* FmButton::home_control() const {
    if (editing()) return parentfocus_ && parentfocus_->is_enabled() ? parentfocus_ : FmBlank::home_control();
    return pb1.iAdd.is_enabled() && pb1.iAdd.is_visible() ? &pb1.iAdd : FmBlank::home_control();
}

void FmButton::activated() {
    // The first activation opens at the last record; later ones read the current record again and
    // keep the place.
    positioned_ ? reload() : go_last();
}

void FmButton::escape() {
    editing() ? undo() : request_close();
}

// The row one step before or after `recno`, or an empty one when there is none. Number 0 stands
// for a place outside the table: a step forward from it gives the first row, a step back the last.
// walk_, when set, replaces the table's own order.
Row FmButton::neighbour(int recno, int direction) const {
    const Table rows = tables[table];
    if (walk_) {
        const std::vector<int> order = walk_(rows);
        const auto here = std::ranges::find(order, recno);
        // With the order 7, 3, 9, a step forward from 3 gives 9, and from 9 it gives place 3, past
        // the end, hence an empty row. A number that is not in the order enters at 7 going forward
        // and at 9 going back.
        const auto place = here != order.end() ? here - order.begin() + direction
                           : direction > 0     ? 0
                                               : std::ssize(order) - 1;
        return place >= 0 && place < std::ssize(order) ? rows.at(order[place]) : Row();
    }
    if (recno == 0) return direction > 0 ? rows.first() : rows.last();
    Row row = rows.at(recno + direction);
    while (row && row.is_deleted()) row = rows.at(row.recno() + direction);
    return row;
}

void FmButton::show_row(const Row& row) {
    record = row;
    positioned_ = true;
    // With no row both flags are set, which disables the four moving buttons.
    topfile_ = !row || !neighbour(row.recno(), -1);
    endfile_ = !row || !neighbour(row.recno(), +1);
    record_shown();
}

/// That row or, when it is gone, the next one, or else the last.
void FmButton::show_nearest(int recno) {
    Row row = tables[table].at(recno);
    if (row && row.is_deleted()) row = neighbour(recno, +1);
    // Still empty when the table has no row to show.
    show_row(row ? row : neighbour(0, -1));
}

void FmButton::go_to(int recno) {
    const Row row = tables[table].at(recno);
    if (!editing() && row && !row.is_deleted()) show_row(row);
}

void FmButton::go_first() {
    if (!editing()) show_row(neighbour(0, +1));
}

void FmButton::go_last() {
    if (!editing()) show_row(neighbour(0, -1));
}

void FmButton::reload() {
    if (!editing()) show_nearest(record.recno());
}

void FmButton::add() {
    if (editing() || !leave()) return;
    // Reads the current record again first, so that may_add() judges fresh data and undo() has an
    // up-to-date place to return to.
    reload();
    if (!may_add()) return;
    previous_ = std::exchange(record, tables[table].new_row());
    // Set before record_shown(), so that what runs there already sees a form that is adding.
    mode_ = Mode::adding;
    record_shown();
    start(Mode::adding);
}

void FmButton::edit() {
    if (editing() || !leave()) return;
    const int shown = record.recno();
    reload();
    // If someone else has deleted the record, reload() has moved on: asked to edit 12, the form
    // may now show 13. Editing stops there, since the user did not choose that record.
    if (!record || record.recno() != shown || !may_edit()) return;
    previous_ = record;
    start(Mode::editing);
}

void FmButton::start(Mode mode) {
    mode_ = mode;
    show_mode();
    edit_started();
    // Comes after mode_ is set, since home_control() picks a different control while editing.
    if (Control* first = home_control()) first->focus();
}

void FmButton::save() {
    // The second editing() covers the case that leave() has itself ended the editing.
    if (!editing() || !leave() || !editing() || !may_save()) return;
    // An entry with an empty required field is abandoned, not saved.
    if (std::ranges::any_of(required_, [this](FieldName name) { return record[name].is_empty(); })) return undo();
    const Saving outcome = updaterows();
    // There are three ways on: a declined save is undone, a finished one returns to browsing and
    // reports the commit, and any other outcome leaves the form editing with the typed values in
    // place.
    if (outcome == Saving::declined) undo();
    if (outcome != Saving::done) return;
    stop_editing(record.recno());
    committed();
}

void FmButton::undo() {
    // After adding as after editing, the form returns to the record that was on show before.
    if (editing()) stop_editing(previous_.recno());
}

void FmButton::stop_editing(int recno) {
    mode_ = Mode::browsing;
    show_mode();
    // Replaces `record` with the table's row, which is how unsaved values disappear.
    show_nearest(recno);
    drop_typing();
    if (Control* home = home_control()) home->focus();
}

void FmButton::remove() {
    if (editing() || !record || !may_remove()) return;
    const Row doomed = record;
    // Looked up before the deletion, while the doomed row still has its place in the order.
    const int next = neighbour(doomed.recno(), +1).recno();
    if (!dialogs.ask("Ви хочете витерти цей запис?", "Знищення запису")) return;
    try {
        Transaction change(tables);
        // Another user may have changed or deleted it since it was shown; its stock must come back exactly once.
        if (const Row stored = tables.reread(doomed); stored && !stored.is_deleted()) erase(change, stored);
        change.commit();
    } catch (const Error& error) {
        // The change is left uncommitted, the same record stays on show, and committed() is not
        // called.
        return report_failure(error);
    }
    show_nearest(next);
    committed();
}

}  // namespace kriostor
