/*
 * Shows the directories of positions, visit reasons and employees, and the dialogs that edit one
 * row of them. A list calls its edit(), which runs a dialog and hands back the row from ask(). The
 * dialogs share CountedEntry, which draws a code from the directory's counter when a new row is
 * opened, checks it again on saving and returns it if the row is never saved. PeopForm adds a
 * search that remembers the line it last stopped at.
 */
#include "trips/forms/personnel_lists.h"

#include "foundation/free_codes.h"
#include "foundation/lookup.h"
#include "foundation/names.h"
#include "platform/host/keyboard.h"
#include "trips/personnel.h"

namespace kriostor {
namespace {

/// Edits a row of a directory whose codes come from its counter. A new row has its code from the start, and gives it
/// back when it is not saved. The main PC of a pair can only look.
class CountedEntry : public EntryDialog {
protected:
    // The code is drawn before the derived class builds its body, so a dialog can show it from the
    // start.
    CountedEntry(Desktop& desktop, const QString& caption, const TableDef& directory, const Row& entry)
        : EntryDialog(desktop, caption, entry), directory_(directory) {
        if (record.is_new()) draw_code();
    }

    // The name is trimmed before save(), so the stored row has no blanks around it. On the main PC
    // the OK button is hidden, while the cancel button remains as the way out.
    Item closing_buttons() {
        const auto confirm = [this] {
            record.set(name_field(directory_), record[name_field(directory_)].text().trimmed());
            save();
        };
        return row({spring(), button("OK", confirm).picture("ok").visible_when([this] {
                        return session.pbase != BaseRole::main;
                    }),
                    button("Відмінити", [this] { close_form(); }).picture("cancel").cancels()});
    }

private:
    // The code field is found by the directory's own name. A directory used here must therefore
    // follow the pattern of POS.pos, PRV.prv and PEOP.peop.
    int code() const { return record[directory_.name].whole(); }
    void draw_code() { record.set(directory_.name, nrec(tables, directory_)); }

    // The counter lags behind its table when only one of the two has been restored from an archive.
    void give_code(Transaction&) override {
        while (entry_of(tables, directory_, code())) draw_code();
    }
    // A record that is still new here was never saved, so its number goes back to the counter.
    // Without this, each cancelled entry would leave a gap in the codes.
    void closing() override {
        if (record.is_new()) nrecb(tables, directory_, code());
    }

    TableDef directory_;
};

/// `po` and `prv0`.
class NameEntry : public CountedEntry {
public:
    NameEntry(Desktop& desktop, const QString& caption, const TableDef& directory, const TextField& name,
              const Row& entry)
        : CountedEntry(desktop, caption, directory, entry) {
        set_body(column({heading(record.is_new() ? "Ввод нового значення" : "Виправлення назви"),
                         field("Назва", name).width(48), closing_buttons()}));
    }
};

class Peo : public CountedEntry {
public:
    Peo(Desktop& desktop, const Row& employee) : CountedEntry(desktop, "Персонал", PEOP, employee) {
        // The defaults go to new rows alone; set for an existing employee, they would overwrite
        // the stored sex and position.
        if (record.is_new()) record.set(PEOP.pol, int{man}).set(PEOP.pos, manager_position);
        // Rewrites the name in place when its box is left, so the user sees the tidied form before
        // saving.
        const auto tidy_name = [this] { record.set(PEOP.peopname, pibn(record[PEOP.peopname])); };
        set_body(column({
            heading(record.is_new() ? "Ввод нового співробітника" : "Виправлення даних по співробітнику"),
            row({field("Назва", PEOP.peopname).width(40).on_enter([] { key_ukr(); }).on_leave(tidy_name),
                 shown("Код", PEOP.peop)}),
            drop_down("Посада", PEOP.pos, [this] { return choices_of(tables, POS); }),
            field("Дата прийому", PEOP.datapr),
            field("Дата звільнення", PEOP.datazv),
            field("Індивідуальний податковий номер", PEOP.kod_id).width(12).on_leave([this] {
                read_tax_number(record);
            }),
            field("Дата народження", PEOP.dr),
            field("Телефон", PEOP.tel),
            check_box("Трудові відносини відсутні", PEOP.not_need)
                .tip("Не відображати в списку актуальних працівників"),
            row({option_group({}, PEOP.pol, {"Чоловік", "Жінка"}, Qt::Horizontal), spring()}),
            rule(),
            closing_buttons(),
        }));
    }
};

std::vector<GridColumn> employee_columns() {
    // The mark is worked out from not_need for each row, as the grid is to show an X or nothing
    // rather than the flag itself.
    const auto gone = [](const Row& employee) { return Value(employee[PEOP.not_need] ? "X" : ""); };
    return {{"П.І.Б.", PEOP.peopname, 40}, {"Код", PEOP.peop},
            {"Посада", POS.posname},       {"Прийом", PEOP.datapr},
            {"Звільнення", PEOP.datazv},   GridColumn("Звільн.", gone, 4).explained("Трудові відносини відсутні")};
}

}  // namespace

PosForm::PosForm(Desktop& desktop)
    : DirectoryList(desktop, {.caption = "Довідник посад",
                              .table = POS,
                              .code = POS.pos,
                              .name = POS.posname,
                              .tip = "Перелік посад організації",
                              .columns = {{"Назва посади", POS.posname}, {"Код", POS.pos}}}) {
    set_body();
}

Row PosForm::edit(const Row& position) {
    return NameEntry(desktop, "Посади", POS, POS.posname, position).ask();
}

PrvForm::PrvForm(Desktop& desktop)
    : DirectoryList(desktop,
                    {.caption = "Довідник причин відвідування",
                     .table = PRV,
                     .code = PRV.prv,
                     .name = PRV.prvname,
                     .columns = {{"Назва причини відвідування господарства", PRV.prvname, 52}, {"Код", PRV.prv}}}) {
    set_body();
}

Row PrvForm::edit(const Row& reason) {
    return NameEntry(desktop, "Причина відвідування господарства", PRV, PRV.prvname, reason).ask();
}

// continue_ is a reference and has to be bound in the initialiser list, so the button is made
// there and placed by set_body() later. Its handler starts one line below the last hit; starting
// at the hit itself would find the same employee again.
PeopForm::PeopForm(Desktop& desktop)
    : DirectoryList(desktop, {.caption = "Довідник персоналу",
                              .table = PEOP,
                              .code = PEOP.peop,
                              .name = PEOP.peopname,
                              .tip = "Перелік працівників організації",
                              .columns = employee_columns(),
                              .enter_closes = false}),
      continue_(button("Продовжити пошук", [this] { search_from(found_line_ + 1); })) {
    // Key 0 adds an employee. Enter is given an empty action, so that pressing it in the list does
    // nothing.
    list.key(Qt::Key_0, [this] { add(); }).key(Qt::Key_Return, [] {});
    Box& search = field("Пошук працівника", {wanted_, PEOP.peopname.width}).width(24);
    search.on_enter([] { key_ukr(); }).on_leave([this] { search_box_left(); });
    set_body({search, continue_.visible_when([this] { return may_continue_; })});
}

// Replaces the rows the list would otherwise show with the employees arranged by position;
// search_from() walks them in that same order.
std::vector<Row> PeopForm::listed() {
    return employees_by_position(tables);
}

Row PeopForm::edit(const Row& employee) {
    return Peo(desktop, employee).ask();
}

bool PeopForm::may_remove(const Value& peop) {
    return may_delete_employee(session, peop);
}

// An emptied box hides the button for continuing and leaves the selection as it was. Any other
// text is searched for from the top of the list, and the search has to run before the focus is
// set, because it updates may_continue_.
void PeopForm::search_box_left() {
    wanted_ = wanted_.trimmed();
    if (wanted_.isEmpty()) {
        may_continue_ = false;
        return;
    }
    search_from(0);
    may_continue_ ? continue_.focus() : list.focus();
}

void PeopForm::search_from(int line) {
    for (; line < std::ssize(rows); ++line) {
        if (!rows[line][PEOP.peopname].contains(wanted_, Qt::CaseInsensitive)) continue;
        list.select(line);
        found_line_ = line;
        may_continue_ = line + 1 < std::ssize(rows);
        return;
    }
}

}  // namespace kriostor
