#pragma once

// The second PC's archives on their way to the main PC over an FTP server, which holds one at a time. Both routines
// tell the user how it went, but for an archive that was merged, which its caller tells once the settings are read.

#include "foundation/session.h"

namespace kriostor {

void exp_2_ftp(Session& session, const QString& arch_name);
/// Fetches the archive unless it has been taken before, and merges it. Gives what the user is told when the data has
/// changed, else "".
QString imp_2_ftp(Session& session);

}  // namespace kriostor
