#pragma once

#include "platform/store/tables.h"

namespace kriostor {

/// The row of a directory whose code field bears the table's name, as POR.por does; no row when there is none.
inline Row entry_of(Tables& tables, const TableDef& directory, const Value& code) {
    return tables[directory].find(directory.name, code);
}

/// The rows of a table by a code field, for a pass that looks up many: where several share a code, the first in stored
/// order, which a search would find.
QHash<Code, Row> rows_by_code(const Table& table, const Field<QString>& code);

/// Its name field is called like the table with "name" added.
inline FieldName name_field(const TableDef& directory) {
    return QString(directory.name) + "name";
}

/// "" when there is no such entry.
inline QString name_of(Tables& tables, const TableDef& directory, const Value& code) {
    return entry_of(tables, directory, code)[name_field(directory)].text();
}

/// Adds an entry under the smallest free code, and returns the code. `more` fills its other fields.
QString add_entry(Tables& tables, const TableDef& directory, const QString& name, const FieldValues& more = {});
// These two act on every entry of that name.
void rename_entries(Tables& tables, const TableDef& directory, const QString& name, const QString& new_name);
void delete_entries(Tables& tables, const TableDef& directory, const QString& name);

}  // namespace kriostor
