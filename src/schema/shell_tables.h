#pragma once

// Settings, the working year, users and sessions.

#include "platform/store/field.h"

namespace kriostor {

/// Settings, one row per key. A closed year keeps its own copy, for that year's rates.
struct OdFields {
    TextField zn{"zn", 10};            ///< key, in capitals
    TextField value{"value", 120};     ///< the value as text; a number may have a point or a comma
    FlagField intg{"intg"};            ///< a numeric setting is a whole number
    TextField comment{"comment", 40};  ///< what the setting is
    WholeField grp{"grp", 3};          ///< group of settings
    TextField type{"type", 1};         ///< "N" for a number, anything else for a text
};
inline constexpr Declared<OdFields> OD{"OD"};

/// The working year and month of a data folder.
struct GlobFields {
    TextField kod{"kod", 10};       ///< "year_vv" for the year, "tec_mis" for the month
    WholeField znach{"znach", 10};  ///< the value
};
inline constexpr Declared<GlobFields> GLOB{"GLOB"};

/// One row: the enterprise's own farm.
struct PgospFields {
    TextField pgosp{"pgosp", 4};  ///< a code of GOSP, "9999" for none
};
inline constexpr Declared<PgospFields> PGOSP{"PGOSP"};

/// One row: where this PC finds the tables of ОРСЕК.
struct PathOrsFields {
    TextField path_ors{"path_ors", 70};  ///< folder of the dairy tables
    TextField path_b{"path_b", 70};      ///< folder of the beef tables
};
inline constexpr Declared<PathOrsFields> PATH_ORS{"PATH_ORS", Home::rob};

/// Users and their rights.
struct UsersFields {
    TextField lux{"lux", 2};         ///< user code, right-aligned
    TextField user{"user", 50};      ///< surname and initials
    FlagField islab{"islab"};        ///< right: the laboratory
    FlagField iskrs{"iskrs"};        ///< right: the semen store
    FlagField isbuh{"isbuh"};        ///< right: accounting, settings and service
    WholeField riv{"riv", 1};        ///< level; 1 is an administrator
    FlagField def_user{"def_user"};  ///< offered first at login
    FlagField isvidr{"isvidr"};      ///< right: trips and employees
    FlagField iszakr{"iszakr"};      ///< right: assigning bulls to farms
};
inline constexpr Declared<UsersFields> USERS{"USERS", Home::data};

/// Users' photographs.
struct LuxPicFields {
    TextField lux{"lux", 2};      ///< user code
    PictureField photo{"photo"};  ///< the picture
};
inline constexpr Declared<LuxPicFields> LUX_PIC{"LUX_PIC", Home::data};

/// Passwords, one row per user who has one.
struct PvcdFields {
    TextField u{"u", 20};   ///< user code, scrambled
    TextField p{"p", 200};  ///< password, scrambled
};
inline constexpr Declared<PvcdFields> PVCD{"PVCD.DAT", Home::data};

/// One row: the user offered first at login.
struct UsDefFields {
    TextField lux{"lux", 2};     ///< user code, blank for none
    TextField comp{"comp", 20};  ///< unused
};
inline constexpr Declared<UsDefFields> US_DEF{"US_DEF", Home::rob};

/// The register of sessions, one row per PC and user.
struct WkFields {
    TextField comp{"comp", 30};  ///< machine name, in capitals
    TextField lux{"lux", 2};     ///< user code
    TextField user{"user", 50};  ///< user name
    MomentField dat1{"dat1"};    ///< start of the last session
    MomentField dat2{"dat2"};    ///< its end; empty while it runs
    FlagField active{"active"};  ///< the session runs
};
inline constexpr Declared<WkFields> WK{"WK", Home::data};

/// The forms that are saved and closed before a forced exit.
struct CloFields {
    TextField frm{"frm", 20};              ///< the name the open form is held under, such as "F_ORD"
    TextField btn_save{"btn_save", 20};    ///< its save button, when it has no record bar
    TextField btn_close{"btn_close", 20};  ///< its close button, likewise
};
inline constexpr Declared<CloFields> CLO{"CLO", Home::soft};

/// One row: the main PC's last archive.
struct DatArchFields {
    DateField dat{"dat"};  ///< the day it was made
};
inline constexpr Declared<DatArchFields> DAT_ARCH{"DAT_ARCH", Home::data};

/// An older list of tags, which start-up keeps complete.
struct IndFields {
    TextField filename{"filename", 10};  ///< table
    TextField indname{"indname", 10};    ///< tag
    TextField ind{"ind", 60};            ///< key expression
};
inline constexpr Declared<IndFields> IND{"IND"};

/// One row: an older form of PIDPYS, no longer printed.
struct PidpFields {
    PictureField pech{"pech"};  ///< the seal
    PictureField dyr{"dyr"};    ///< the director's signature
    PictureField buh{"buh"};    ///< the chief accountant's signature
};
inline constexpr Declared<PidpFields> PIDP{"PIDP", Home::soft};

}  // namespace kriostor
