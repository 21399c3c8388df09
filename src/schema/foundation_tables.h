#pragma once

// The tables behind code counters, the delete guard and the pictures on printouts.

#include "platform/store/field.h"

namespace kriostor {

/// Counters of codes, one row per counted table.
struct NrecFields {
    TextField fname{"fname", 20};    ///< the table, and the name of its key field
    WholeField valn{"valn", 10};     ///< the last code handed out
    TextField valc{"valc", 20};      ///< unused
    TextField fname1{"fname1", 20};  ///< a second table whose codes count too
};
inline constexpr Declared<NrecFields> NREC{"NREC"};

/// Where a directory's codes are used: what is searched before one of its rows may be deleted.
struct CtdFields {
    TextField fl{"fl", 10};              ///< the code field, named alike in the directory and in `tbl`
    WholeField par{"par", 2};            ///< variant of the check; the directories ask with 0
    TextField tbl{"tbl", 10};            ///< a table that may hold the code
    TextField comments{"comments", 50};  ///< what that table holds, shown in the refusal
};
inline constexpr Declared<CtdFields> CTD{"CTD"};

/// One row: the seal and the signatures, each as the bytes of a picture file and that file's extension.
struct PidpysFields {
    PictureField pech{"pech"};             ///< the seal
    TextField pech_t{"pech_t", 10};        ///< its extension
    PictureField dyr{"dyr"};               ///< the director's signature
    TextField dyr_t{"dyr_t", 10};          ///< its extension
    PictureField buh{"buh"};               ///< the chief accountant's signature
    TextField buh_t{"buh_t", 10};          ///< its extension
    PictureField pech_b{"pech_b"};         ///< the seal with the accountant's signature
    TextField pech_b_t{"pech_b_t", 10};    ///< its extension
    PictureField pech_db{"pech_db"};       ///< the seal with both signatures
    TextField pech_db_t{"pech_db_t", 10};  ///< its extension
    PictureField pech_d{"pech_d"};         ///< the seal with the director's signature
    TextField pech_d_t{"pech_d_t", 10};    ///< its extension
};
inline constexpr Declared<PidpysFields> PIDPYS{"PIDPYS", Home::soft};

/// One row: the enterprise's logo.
struct LogoFields {
    PictureField logo{"logo"};  ///< the picture
};
inline constexpr Declared<LogoFields> LOGO{"LOGO", Home::alldat};

}  // namespace kriostor
