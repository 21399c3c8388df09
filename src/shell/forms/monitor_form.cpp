/*
 * Lists the registered sessions and offers the entry ban, reindexing and the clearing of other
 * sessions. Activation, the buttons, the check boxes and a ten-second timer all lead to
 * read_sessions(), which refills sessions_, the rows behind the grid list_. The header declares
 * sessions_ before list_, so the rows exist when the grid is made over them.
 */
#include "shell/forms/monitor_form.h"

#include "foundation/markers.h"
#include "foundation/menu_commands.h"
#include "schema/shell_tables.h"
#include "shell/session_register.h"

namespace kriostor {
namespace {

std::vector<GridColumn> columns() {
    const auto moment = [](const char* header, MomentField field) {
        return GridColumn(
            header, [field](const Row& row) { return row[field].toString("dd/MM/yyyy HH:mm:ss"); }, 19);
    };
    return {{"Користувач", WK.user, 26},
            {"Комп'ютер", WK.comp, 16},
            moment("Вхід в програму", WK.dat1),
            moment("Вихід з програми", WK.dat2),
            {"Активність", [](const Row& row) { return row[WK.active] ? "V" : ""; }, 10}};
}

}  // namespace

WkForm::WkForm(Desktop& own) : Form(own, "Монітор активності користувачів"), list_(grid(sessions_, columns())) {
    // Wraps an action so that the list is read again after it. If the action throws, the reading
    // is skipped.
    const auto then_read = [this](Action action) {
        return [this, action] {
            action();
            read_sessions();
        };
    };
    // The tick is kept in the marker on the host and not in the form, so a ban set elsewhere shows
    // here too.
    const Binding ban(
        FlagField(""), [this] { return marker::entry_ban.is_set(session.host); },
        [this](const Value& set) { marker::entry_ban.set(session.host, set.flag()); });
    set_body(column({
        list_.lines(10).tip("Перелік користувачів, що знаходяться в програмі"),
        check_box("Показувати всіх (з тими, хто вийшов з програми)", show_all_).on_change([this] { read_sessions(); }),
        check_box("ЗАБОРОНИТИ ВХІД в програму та закрити ВСІХ!", ban)
            .red()
            .enabled_when([this] { return may_set_entry_ban(session); })
            .on_change([this] { read_sessions(); }),
        rule(),
        row({button("  Оновити ", [this] { read_sessions(); }).picture("monitor"),
             button("  Індекси", then_read([this] { desktop.commands.run(cmd::cdx); }))
                 .picture("reindex")
                 .tip("Переіндексація")
                 .enabled_when([this] { return may_reindex_; }),
             button("..", then_read([this] { clear_other_sessions(session); }))
                 .tip("Поставити всім галочку - НЕ АКТИВНИЙ")
                 .visible_when([this] { return session.plmain_pc; }),
             spring(), button("  Вихід ", [this] { close_form(); }).picture("exit")}),
    }));
    timer_.callOnTimeout([this] {
        // A tick that fails says nothing, or its messages would pile up; the button tells what is wrong.
        try {
            // The timer can still tick between the closing of the form and its destruction; a
            // closed form reads no more.
            if (!is_closed()) read_sessions();
            refresh();
        } catch (const Error&) {
        }
    });
    timer_.start(10'000);
}

void WkForm::read_sessions() {
    // The row is remembered by its record number, because its place changes as users come and go.
    // If record 7 moves from place 4 to 2, place 2 is selected; if it is gone, the first row is.
    const int selected = list_.current().recno();
    sessions_ = registered_sessions(tables, show_all_);
    const auto same = std::ranges::find(sessions_, selected, &Row::recno);
    list_.select(same == sessions_.end() ? 0 : static_cast<int>(same - sessions_.begin()));
    // Kept in a field, so the button's condition only looks at the result of the last reading.
    may_reindex_ = may_reindex(session);
}

}  // namespace kriostor
