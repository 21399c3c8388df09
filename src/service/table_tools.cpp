/*
 * Reads table names out of list tables and does small jobs on tables and folders for reindexing,
 * restoring and closing a year. One inadmissible name makes listed_names fail for the whole list,
 * because it passes each row through listed_name.
 */
#include "service/table_tools.h"

#include <QRegularExpression>

#include "platform/host/paths.h"
#include "schema/shell_tables.h"

namespace kriostor {

QString listed_name(const Row& row, const TextField& field) {
    // Dots and slashes do not match, so a listed name cannot point into another folder; the star
    // lets a blank name through.
    static const QRegularExpression plain(R"(\A[A-Z0-9_]*\z)");
    const QString name = row[field].trimmed().toUpper();
    if (!name.contains(plain)) {
        throw Error(QString("У списку %1 є недопустиме ім'я таблиці «%2».").arg(row.structure().table_name(), name));
    }
    return name;
}

QStringList listed_names(const std::vector<Row>& rows, const TextField& field) {
    QStringList names;
    for (const Row& row : rows) names << listed_name(row, field);
    names.removeAll("");
    names.removeDuplicates();
    return names;
}

QStringList tables_in(const Host& host, const QString& folder) {
    QStringList names;
    for (const QString& file : host.files_in(folder, "*.DBF")) names << file.chopped(4).toUpper();
    return names;
}

QStringList table_masks(const QString& folder, const QStringList& names) {
    QStringList masks;
    for (const QString& name : names) masks << join_path(folder, name + ".*");
    return masks;
}

int stored_year(const Table& glob) {
    // The row year_vv has to be there: nothing here handles its absence.
    return glob.find(GLOB.kod, "year_vv")[GLOB.znach];
}

bool has_text_field(const Structure& structure, FieldName name) {
    const Column* column = structure.find(name);
    return column && column->type == FieldType::text;
}

void keep_only(Transaction& change, const TableRef& table, const RowFilter& kept) {
    for (const Row& row : change[table]) {
        if (!kept(row)) change.remove(row);
    }
    // Packing waits until the loop is over, and also drops rows deleted earlier.
    change.pack(table);
}

}  // namespace kriostor
