#pragma once

// The decisions of the start, in their order. The stop rule between the first two is is_shut_out().

#include "foundation/session.h"

namespace kriostor {

/// Whether the root holds any data. Such a tree, however damaged, is never filled anew.
bool installation_exists(const Host& host);
/// Makes a new installation for this year, with its administrator, wholly or not at all.
/// Throws Error where one exists, and for an empty name or password.
void create_first_installation(Session& session, const QString& enterprise, const QString& password);

/// Sets `plmain_pc`: the tree lies on this PC's drive D:, or `is_main` says so.
void decide_main_pc(Session& session, bool is_main);

/// Runs the settings loader and notes the current year. False when the program must end.
bool load_installation(Session& session);

/// Makes the day's first archive where that is due. True when it was tried.
bool morning_archive(Session& session, std::function<void(const QString& path)> exp_2_ftp = {});
/// A workstation of a role PC may start only after that PC's morning archive. False, after a message, until then.
bool workstation_may_start(Session& session);

/// The machine name as it stands in the names of this PC's files.
QString pc(const Host& host);
/// The name of this PC's store of window positions.
QString resource_name(const Session& session);

struct Version {
    QString product = "4.0";
    QDate file_date;  ///< of the program file; may be empty
};
/// The version with the PC's roles: "4.0 від 21/12/2026 Основний ПК ".
QString pcver(const Session& session, const Version& version);
/// The caption of message boxes and of the toolbar.
QString pctitles(const Session& session, const Version& version);
/// What follows the version in the main window's caption: enterprise, working year and, after the login, the user.
QString title_tail(const Session& session, bool with_user = true);
/// The main window's caption.
QString pctitle(const Session& session, const Version& version);

}  // namespace kriostor
