#pragma once

// Private to this folder.

#include <QStringList>
#include <map>

namespace kriostor {

struct Translation {
    static constexpr auto a_number = "0";
    static constexpr auto a_text = "''";
    /// The name of a computed column that was given none.
    static constexpr auto unnamed = "expression";

    QString sql;
    /// For each `expression AS name`, what the expression's values are like: a_number, a_text, another column's name,
    /// or a :parameter. It types a result column whose own values do not tell, as when there are none.
    std::map<QString, QString> likeness;
};

/// SQLite's operators work in binary fractions and cannot be replaced, so `a + b * c` becomes
/// exact_add(a, exact_multiply(b, c)); and every term of an ORDER BY gets the store's collation, which an expression
/// would not inherit. All else passes through, mistakes included, for SQLite to judge.
Translation translate_sql(const QString& sql);

/// The words, names, numbers, texts and signs of a statement, without its comments.
QStringList sql_tokens(const QString& sql);

}  // namespace kriostor
