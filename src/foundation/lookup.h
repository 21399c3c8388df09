#pragma once

#include "platform/store/tables.h"

namespace kriostor {

/// The row of a directory whose code field bears the table's name, as POR.por does; no row when there is none.
inline Row entry_of(Tables& tables, const TableDef& directory, const Value& code) {
    return tables[directory].find(directory.name, code);
}

/// That row's name, from the field called like the table with "name" added; "" when there is none.
inline QString name_of(Tables& tables, const TableDef& directory, const Value& code) {
    return entry_of(tables, directory, code)[QString(directory.name) + "name"].text();
}

}  // namespace kriostor
