#pragma once

#include <map>

#include "platform/store/tables.h"

namespace kriostor {

/// A SELECT over the stored tables, which are named as they are ("FROM ORD JOIN PKT ON ...") and read at one moment.
///
///     WorkTable sold = Query(tables, "SELECT bull, sum(doz) AS doz FROM ORD WHERE dat >= :from GROUP BY bull")
///                          .bind("from", period.from)
///                          .run("SOLD");
///
/// Deleted rows are hidden, and `recno` is a row's record number. Texts have no trailing blanks; they are equal
/// only when exactly so, and are ordered by the store's collation. `upper` and `lower` know Cyrillic.
///
/// `+ - * /`, `sum` (0 over no rows) and `round` are exact to fifteen digits; 7 / 2 is 3.5, and 7 / 0 is NULL.
/// `val(text)` is the number a text begins with. A date is the text '2026-03-05' and the empty date is '';
/// `year(d)`, `month(d)` and `day(d)` take one apart. A flag is 0 or 1.
///
/// Dates come back as dates, flags as flags, numbers as Decimal, and NULL as the empty value. A computed column
/// needs a name (`AS doz`); a name that comes again gets "_2". A mistake in the text throws Error.
class Query {
public:
    Query(Tables& tables, QString sql);

    /// The value of ":name". Outside input never goes into the text.
    Query& bind(const QString& name, Value value);
    /// Lets the text read a work table under its name; it must outlive run().
    Query& with(const WorkTable& table);
    /// Lets the text read a table of another folder under `alias`.
    Query& with(const QString& alias, const TableRef& table);

    WorkTable run(const QString& result_name = {}) const;
    /// The first column of the first row, or null.
    Value value() const;

private:
    Tables& tables_;
    QString sql_;
    std::map<QString, Value> parameters_;
    std::map<QString, std::variant<const WorkTable*, TableRef>> named_tables_;  ///< by name in capitals
};

}  // namespace kriostor
