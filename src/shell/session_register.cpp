/*
 * Keeps one row of WK for each pair of PC and user, and decides from these rows and the entry ban
 * who may work or reindex. wk opens and closes the row of the running session, while
 * clear_other_sessions and close_for_maintenance change the rows of others too. All writes use
 * unconditional transactions, since presence is not tied to a working year.
 */
#include "shell/session_register.h"

#include "foundation/markers.h"
#include "platform/text/strings.h"
#include "schema/shell_tables.h"

namespace kriostor {
namespace {

constexpr int pctime_prof = 22;  ///< hour of the maintenance window
constexpr int pnh_prof = 30;     ///< its last minute

// The machine name is cut to the width of the column, because a longer one could never equal what
// the column holds.
bool is_this_pc(const Session& session, const Row& row) {
    return row[WK.comp].trimmed() == session.host.machine_name.left(WK.comp.width);
}

bool is_this_session(const Session& session, const Row& row) {
    return is_this_pc(session, row) && row[WK.lux].trimmed() == session.user.pclu;
}

}  // namespace

void wk(Session& session, bool quit) {
    // Who is in the program belongs to no year: a session left in a year that another PC has closed still leaves.
    Transaction change(session.tables, Transaction::Unconditional());
    if (!session.tables.exists(WK)) change.create(WK);
    const std::vector<Row> rows = change[WK].rows();
    const auto own = std::ranges::find_if(rows, [&](const Row& row) { return is_this_session(session, row); });
    // Leaving without a row must not append one that is already closed.
    if (quit && own == rows.end()) return;

    const QDateTime now = session.host.now();
    Row row = own != rows.end()
                  ? *own
                  : change[WK].new_row({{WK.comp, session.host.machine_name}, {WK.lux, session.user.pclu}});
    // Entry time is written on entry only. Someone who enters at 09:00 and quits at 17:00 has dat1
    // 09:00 and dat2 17:00; the next entry reuses the row and empties dat2.
    if (!quit) row.set(WK.dat1, now);
    change.update(row, {{WK.user, session.user.pcuser}, {WK.dat2, quit ? now : QDateTime()}, {WK.active, !quit}});
    change.commit();
}

std::vector<Row> registered_sessions(Tables& tables, bool show_all) {
    if (!tables.exists(WK)) return {};
    std::vector<Row> rows = tables[WK].rows();
    if (!show_all) std::erase_if(rows, [](const Row& row) { return !row[WK.active]; });
    sort_rows(rows, {WK.user, WK.comp});
    return rows;
}

bool may_set_entry_ban(const Session& session) {
    return session.plmain_pc && session.user.pnriv == 1;
}

// Other users' rows on this same PC do not stand in the way, and an empty list passes.
bool may_reindex(Session& session) {
    return marker::entry_ban.is_set(session.host) &&
           std::ranges::all_of(registered_sessions(session.tables, false),
                               [&](const Row& row) { return is_this_pc(session, row); });
}

void clear_other_sessions(Session& session) {
    Transaction change(session.tables, Transaction::Unconditional());
    for (const Row& row : registered_sessions(session.tables, true)) {
        // Asked first, so a row without a user is deleted whichever PC it names.
        if (is_blank(row[WK.user])) {
            change.remove(row);
        } else if (!is_this_session(session, row)) {
            change.update(row, {{WK.active, false}});
        }
    }
    change.commit();
}

bool in_maintenance_window(QTime time) {
    return time.hour() == pctime_prof && time.minute() <= pnh_prof;
}

bool is_shut_out(const Session& session) {
    if (session.plmain_pc) return false;
    // The ban is tested before the privilege, so it also holds for a privileged user.
    return marker::entry_ban.is_set(session.host) ||
           (!session.user.is_privileged && in_maintenance_window(session.host.now().time()));
}

void close_for_maintenance(Session& session) {
    // Shown before the transaction is opened, so the wait for the user is not spent inside it.
    session.dialogs.show(
        {.text =
             "Я дико вибачаюсь!\n\nАле БАЗА ДАНИХ буде ТИМЧАСОВО НЕ ДОСТУПНА!\n\nВиконуються планове обслуговування!",
         .icon = Icon::stop,
         .timeout_ms = 10'000});
    Transaction change(session.tables, Transaction::Unconditional());
    for (const Row& row : registered_sessions(session.tables, false)) {
        change.update(row, {{WK.dat2, session.host.now()}, {WK.active, false}});
    }
    change.commit();
}

}  // namespace kriostor
