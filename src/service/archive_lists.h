#pragma once

// Which archives each window offers. That depends on the PC's role and on the year in use.

#include "foundation/session.h"

namespace kriostor {

enum class ArchiveList {
    vidnovl,  ///< to restore
    vidn_b2,  ///< the main PC's partial archives, to merge on the second PC
    cop,      ///< to copy to a disk
    cop_b,    ///< to copy from a disk
};

struct ArchivesFields {
    TextField name{"name", 20};  ///< without the extension
    TextField description{"opys", 50};
    DateField dat{"dat"};       ///< of the file
    TextField rank{"rank", 6};  ///< month, day and counter of a dated name
};
inline constexpr Declared<ArchivesFields> ARCHIVES{"ARCHIVES", Home::nowhere};

WorkTable list_archives(const Session& session, ArchiveList list, const QString& folder);

}  // namespace kriostor
