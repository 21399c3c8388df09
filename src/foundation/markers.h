#pragma once

// The empty files in ROB whose presence alone counts.

namespace kriostor {

class Host;
struct Session;

struct Marker {
    const char* path;

    bool is_set(const Host& host) const;
    void set(const Host& host, bool present = true) const;
};

namespace marker {
inline constexpr Marker entry_ban{"ROB\\Stop.TXT"};  ///< keeps every PC but the main one out of the program
inline constexpr Marker base1{"ROB\\BASE1.TXT"};     ///< the main PC of a pair
inline constexpr Marker base2{"ROB\\BASE2.TXT"};     ///< the second PC
inline constexpr Marker lab{"ROB\\LAB.TXT"};         ///< the laboratory
inline constexpr Marker serv{"ROB\\SERV.TXT"};       ///< the server
inline constexpr Marker tso_ob{"ROB\\TSO_OB.TXT"};   ///< the technicians' money counts in the settlements with farms
inline constexpr Marker d_tso{"ROB\\D_TSO.TXT"};     ///< written together with the one above
}  // namespace marker

/// Sets `pbase`, `pls` and `ptso_ob` from the markers.
void read_roles(Session& session);

/// Archiving and reindexing must wait: on a role PC and in the JH edition they run only under the entry ban.
bool lacks_entry_ban(const Session& session);

}  // namespace kriostor
