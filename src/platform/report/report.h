#pragma once

#include <map>

#include "platform/store/work_table.h"

namespace kriostor {

/// Everything that one printout needs. It owns its data, so any number of previews can stand open at once.
struct Report {
    QString layout;                      ///< "ORD" is layouts/ORD.json of some folder
    WorkTable rows;                      ///< in the order in which they are printed
    std::map<QString, Value> variables;  ///< by lower-case name; a picture is the bytes of its file
    std::vector<WorkTable> more_tables;  ///< further tables, which the layout calls by name
    int copies = 1;
};

}  // namespace kriostor
