#pragma once

#include "foundation/session.h"

namespace kriostor {

/// Brings the session, and whatever shows its year, into line with the data folder in use.
using Reload = std::function<void()>;

struct YearsFields {
    TextField dr{"dr", 6};           ///< folder
    TextField drname{"drname", 40};  ///< caption
};
inline constexpr Declared<YearsFields> YEARS{"YEARS", Home::nowhere};

/// The current year, then the closed ones, the newest first.
WorkTable year_folders(const Session& session);

/// Puts a year's folder in use. False, after a message, when it has no GLOB; then, and when it throws, the session
/// stays where it was.
bool switch_year(Session& session, const QString& folder, const Reload& reload);
/// Work in another year's folder. It gives what it did, for the user, or "" when it did nothing.
using YearWork = std::function<QString()>;
/// Does `work` in that folder, and comes back whatever happens, unless the settings cannot be read on the way back:
/// then the session stays in that folder, and the user is told first what the work did or why it failed.
void visit_year(Session& session, const QString& folder, const Reload& reload, const YearWork& work);

}  // namespace kriostor
