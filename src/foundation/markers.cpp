/*
 * Turns the presence of marker files into the session's roles, and creates or removes such files.
 */
#include "foundation/markers.h"

#include "foundation/session.h"

namespace kriostor {

bool Marker::is_set(const Host& host) const {
    return host.exists(path);
}

void Marker::set(const Host& host, bool present) const {
    if (!present) {
        host.remove_file(path);
    } else if (!is_set(host)) {
        // Only a missing file is written; an existing one keeps its contents.
        host.write_file(path, {});
    }
}

void read_roles(Session& session) {
    const Host& host = session.host;
    // If both files are present, the main role wins.
    session.pbase = marker::base1.is_set(host)   ? BaseRole::main
                    : marker::base2.is_set(host) ? BaseRole::second
                                                 : BaseRole::single;
    session.pls = marker::lab.is_set(host)    ? LabRole::laboratory
                  : marker::serv.is_set(host) ? LabRole::server
                                              : LabRole::none;
    session.ptso_ob = marker::tso_ob.is_set(host);
}

bool lacks_entry_ban(const Session& session) {
    // Reads pbase and is_jh, so read_roles and read_od must have run. A single PC outside the JH
    // edition never lacks the ban.
    return (session.settings.is_jh || session.pbase != BaseRole::single) && !marker::entry_ban.is_set(session.host);
}

}  // namespace kriostor
