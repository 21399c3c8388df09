#pragma once

// Private to this folder.

#include <QStringList>
#include <map>
#include <set>

namespace kriostor {

/// A column as a statement names it, in lower case: `table` is the table's name or alias there, or empty.
struct NamedColumn {
    QString table;
    QString column;
};

/// Where a statement compares columns with each other, as far as the words tell, which is all that SQLite takes a
/// comparison from.
struct ColumnComparisons {
    /// The tables after FROM and JOIN, by their names and aliases in lower case; a query among them as no table.
    std::map<QString, QString> tables;
    /// Each `a = b`, `a < b` and so on whose sides are both a column's name alone.
    std::vector<std::pair<NamedColumn, NamedColumn>> pairs;
    /// The names of the columns, in lower case, that are compared otherwise too, or might be: beside IN, IS, LIKE,
    /// BETWEEN, an expression and the like.
    std::set<QString> others;
    /// Where the statement's words cannot tell: then nothing is known.
    bool is_unknown = false;
};

ColumnComparisons column_comparisons(const QStringList& tokens);

}  // namespace kriostor
