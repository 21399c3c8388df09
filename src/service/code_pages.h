#pragma once

// The move of a data folder from the DOS code page 866 to 1251. Both runs archive first, and change every table of
// the folder or none.

#include "service/maintenance.h"

namespace kriostor {

/// Writes a file's code-page mark: 866 or 1, 1251 or 2, or 0 for none. Without a name it asks for the file. False
/// when the mark was not written.
bool cpage(Session& session, QString file, int page = 0);

/// Marks the tables as 866, leaving their bytes.
void code866(Session& session, const Browse& browse);
/// Translates the tables into 1251, but for those that are marked so already.
void code_win(Session& session, const Browse& browse);

}  // namespace kriostor
