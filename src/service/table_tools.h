#pragma once

// What the routines that work on many tables at once have in common.

#include "platform/store/transaction.h"

namespace kriostor {

using RowFilter = std::function<bool(const Row&)>;

/// The table that a row of BASE21, CP_DOV or RE_IND names, in capitals; "" for a blank one. These lists travel in
/// archives, so anything but a plain name throws Error.
QString listed_name(const Row& row, const TextField& field);
/// The names of these rows in their order, each once.
QStringList listed_names(const std::vector<Row>& rows, const TextField& field);

/// The .DBF tables of a folder, without the extension.
QStringList tables_in(const Host& host, const QString& folder);
/// Masks for all the files of these tables in a folder.
QStringList table_masks(const QString& folder, const QStringList& names);

/// The working year that a GLOB holds.
int stored_year(const Table& glob);

bool has_text_field(const Structure& structure, FieldName name);
/// Removes for good the rows that fail the test.
void keep_only(Transaction& change, const TableRef& table, const RowFilter& kept);

}  // namespace kriostor
