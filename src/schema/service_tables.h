#pragma once

// The lists and options that archiving, exchange, reindexing and year closing work from.

#include "platform/store/field.h"

namespace kriostor {

/// What reindexing covers, one row per tag. The rows of a table stand together.
struct ReIndFields {
    TextField filename{"filename", 10};  ///< table
    TextField ind{"ind", 60};            ///< key expression; empty for a table that is only packed
    TextField indname{"indname", 10};    ///< tag
    FlagField zero{"zero"};              ///< clearing the database empties the table
};
inline constexpr Declared<ReIndFields> RE_IND{"RE_IND"};

/// The tables that year closing copies whole into the closed year's folder.
struct CpDovFields {
    TextField fname{"fname", 12};  ///< table
};
inline constexpr Declared<CpDovFields> CP_DOV{"CP_DOV"};

/// The tables that the main PC sends to the second PC.
struct Base21Fields {
    TextField fname{"fname", 12};  ///< table
    WholeField kod{"kod", 1};      ///< 0 to merge row by row; merging stops at the first 1
};
inline constexpr Declared<Base21Fields> BASE21{"BASE21", Home::alldat};

/// One row: the code page of a data folder's tables.
struct CodePgFields {
    TextField code_pg{"code_pg", 6};  ///< "FPD" for 866, "VISUAL" once converted to 1251
};
inline constexpr Declared<CodePgFields> CODE_PG{"CODE_PG"};

/// One row: the removable disk.
struct CopxFields {
    TextField dsk{"dsk", 100};        ///< where archives are copied to and from
    TextField dsk_nv{"dsk_nv", 100};  ///< where a new version of the program is taken from
};
inline constexpr Declared<CopxFields> COPX{"COPX", Home::alldat};
/// One row: the disk that the laboratory and the server send their tables to.
inline constexpr Declared<CopxFields> COPLS{"COPLS", Home::alldat};

/// One row: the password of archives.
struct ArchPFields {
    TextField ps{"ps", 40};  ///< scrambled
};
inline constexpr Declared<ArchPFields> ARCH_P{"ARCH_P", Home::soft};

/// One row: the FTP account that two sites exchange archives through.
struct FtpConnFields {
    WholeField khst{"khst", 2};    ///< unused
    TextField hst{"hst", 30};      ///< host
    TextField login{"login", 20};  ///< account
    TextField pass{"pass", 200};   ///< its password, protected, which makes it longer than as typed
    WholeField port{"port", 5};    ///< port
    TextField zkpo{"zkpo", 10};    ///< the enterprise's identification code
};
inline constexpr Declared<FtpConnFields> FTP_CONN{"FTP_CONN", Home::soft};

/// One row: the last archive taken from the FTP server.
struct Arc1Fields {
    TextField fname{"fname", 40};  ///< its path on the sending PC
    MomentField dt{"dt"};          ///< when its upload began
};
inline constexpr Declared<Arc1Fields> ARC_1{"ARC_1", Home::soft};
/// One row, sent beside an archive to say which one it is.
inline constexpr Declared<Arc1Fields> ARC{"ARC", Home::nowhere};

}  // namespace kriostor
