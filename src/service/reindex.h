#pragma once

// Tags live in memory and cannot go stale, so what reindexing does to a table is to rid it of its deleted rows
// and of another program's index file.

#include "foundation/session.h"

namespace kriostor {

inline constexpr auto reindex_done = "Переіндексація завершена успішно.";

/// False, after a message, when the entry ban is needed and not set.
bool has_monopoly(Session& session);

/// Packs the tables of RE_IND and resets the counters of NREC. Gives the names of the tables that could not be done.
QStringList reindex(Session& session);
/// For a longer job, which must not go on after such a table: throws Error that names them.
void require_reindex(Session& session);
/// Reindexes and tells the user how it went.
void cdx(Session& session);

}  // namespace kriostor
