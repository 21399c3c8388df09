#pragma once

// Putting archives back, and the merge by which a pair of PCs exchange their work. Each routine is one Transaction:
// when it throws Error, nothing has changed. Tables that anybody has open are not replaced.

#include "foundation/session.h"

namespace kriostor {

/// Replaces the files of the data folder in use and of ALLDAT by those of the archive. When the main PC restores the
/// second PC's archive, the tables of BASE21 keep their rows and gain those that they lack; that is refused
/// when only one of the two PCs has closed the year.
void vidnovl(Session& session, const QString& archive);
/// Throws Error unless the state before restoring `archive` has been put into a safety archive. The writer lock is
/// taken first and handed back: hold it until the restore has committed, or a document saved meanwhile, here or on
/// another PC, would be in neither the safety archive nor the restored data.
[[nodiscard]] Hold require_safety_archive(Session& session, const QString& archive);

/// On the second PC: adds the rows of the main PC's partial archive that the tables of BASE21 lack, here
/// and in the closed years.
void vidn_b2(Session& session, const QString& archive);

/// Replaces these tables of the data folder by those that the archive has, and nothing else.
void restore_tables(Session& session, const QString& archive, const QStringList& names);

}  // namespace kriostor
