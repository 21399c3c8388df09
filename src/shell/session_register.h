#pragma once

// Who is in the program, on every PC of the tree, and when the other PCs must leave it.

#include "foundation/session.h"

namespace kriostor {

/// Opens this PC's and user's row of WK or, with `quit`, closes it.
void wk(Session& session, bool quit);

/// The monitor's list: the active rows of WK, or all of them, by user and PC.
std::vector<Row> registered_sessions(Tables& tables, bool show_all);
bool may_set_entry_ban(const Session& session);
/// The entry ban is set and no other PC is in the program.
bool may_reindex(Session& session);
/// Marks every session but this one inactive, as after a crash, and deletes the rows that name nobody.
void clear_other_sessions(Session& session);

/// The nightly maintenance, from 22:00:00 to 22:30:59.
bool in_maintenance_window(QTime time);
/// The stop rule, at the start and at each tick of the close timer. The main PC is never shut out, and the
/// privileged user, once logged in, only by the entry ban.
bool is_shut_out(const Session& session);
/// The close timer's last step, after the documents are saved: tells the user and closes every active row of WK.
void close_for_maintenance(Session& session);

}  // namespace kriostor
