/*
 * Builds a code index over a table and edits directories whose key and name fields are called
 * after the table. Each edit runs in one Transaction, so its changes are committed together.
 */
#include "foundation/lookup.h"

#include "foundation/free_codes.h"

namespace kriostor {

QHash<Code, Row> rows_by_code(const Table& table, const Field<QString>& code) {
    QHash<Code, Row> rows;
    for (const Row& row : table) {
        // The first row of a code must win, and a plain insert would replace it with a later one.
        if (const Code key = row.code(code); !rows.contains(key)) rows.insert(key, row);
    }
    return rows;
}

QString add_entry(Tables& tables, const TableDef& directory, const QString& name, const FieldValues& more) {
    Transaction change(tables);
    const Table entries = change[directory];
    const Column* key = entries.structure().find(directory.name);
    if (!key) throw Error(QString("У таблиці %1 немає поля коду.").arg(directory.name));
    const QString code = ins_ch(entries, *key);
    // The code and name are set after `more`, so they prevail if it holds the same fields.
    Row entry = entries.new_row(more).set(*key, code).set(name_field(directory), name);
    change.save(entry);
    change.commit();
    return code;
}

void rename_entries(Tables& tables, const TableDef& directory, const QString& name, const QString& new_name) {
    Transaction change(tables);
    // Renaming to a name already in use leaves several entries under it, and a later rename or
    // delete by that name then affects them all.
    for (const Row& entry : change[directory].find_all(name_field(directory), name)) {
        change.update(entry, {{name_field(directory), new_name}});
    }
    change.commit();
}

void delete_entries(Tables& tables, const TableDef& directory, const QString& name) {
    Transaction change(tables);
    change.remove_all(directory, {{name_field(directory), name}});
    change.commit();
}

}  // namespace kriostor
