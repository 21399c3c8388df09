#pragma once

// ZIP archives of the data folder in use and of ALLDAT.

#include "foundation/session.h"

namespace kriostor {

struct ArchOptions {
    bool lmess = false;   ///< tell the user the result
    bool llarch = false;  ///< do not insist on the entry ban
    /// Sends an archive to the FTP server. Where it is given, the second PC of the JH edition offers to.
    std::function<void(const QString& path)> exp_2_ftp;
};

enum class Archived {
    made,
    already_there,  ///< a closed year is archived only once
    refused,        ///< the entry ban is not set
    failed,
};

/// Makes the full archive. On the main PC, DAT_ARCH then tells the other PCs so.
Archived arch(Session& session, const ArchOptions& options = {});
/// Makes the safety archive before `ar_name` is restored; false when that failed. A closed year needs none.
bool arch_vidnovl(Session& session, const QString& ar_name, bool lmess = false);
/// The archive between two steps of a longer job, which must not go on without it. Throws Error. Gives the path of the
/// archive made, or "" when a closed year's archive was there already.
QString require_archive(Session& session, const ArchOptions& options = {});
/// What the user is told of an archive that was made.
QString archive_made(const QString& path);
/// The main PC's tables of BASE21, for the second PC. Gives the archive's path, or "" in a closed year.
QString arch_b1(Session& session);
/// The second PC's data folder, for the main PC's year closing, in place of an earlier one. Gives its path.
QString arch_zkl(Session& session);

/// What dated archives are made and opened with; "" for no password.
QString archive_password(Session& session);
/// Packs these folders and files as they stand at one moment. Throws Error.
void pack_data(Session& session, const QString& path, const QStringList& contents, const QString& password = {});

}  // namespace kriostor
