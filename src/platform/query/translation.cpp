/*
 * Rewrites a statement's arithmetic and ordering in one pass over its tokens, without building a
 * tree. sql_tokens cuts the text up first; then a recursive descent, in which each level asks the
 * next tighter-binding one for its operands, copies tokens or wraps them in function calls. A
 * parenthesis, a CASE or a call leads back to the loosest level for what it encloses. All levels
 * share one position in the tokens and one map of likenesses.
 */
#include "platform/query/translation.h"

#include <QRegularExpression>

namespace kriostor {

QStringList sql_tokens(const QString& sql) {
    // Alternatives are tried in order: comments and quoted texts come first, so that signs inside
    // them start no token, and numbers come before words, so that 1.5e3 stays whole. A doubled
    // quote belongs to its text: 'it''s' is one token.
    static const QRegularExpression token(R"(--[^\n]*|/\*.*?\*/|x?'(?:[^']|'')*+'|"[^"]*"|\[[^\]]*\])"
                                          R"(|(?:\d+\.?\d*|\.\d+)(?:e[-+]?\d+)?\w*|[:@$?]?\w+|\|\||[<>!=]+|\S)",
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption |
                                              QRegularExpression::UseUnicodePropertiesOption);
    QStringList tokens;
    for (const QRegularExpressionMatch& match : token.globalMatch(sql)) {
        const QString text = match.captured();
        if (!text.startsWith("--") && !text.startsWith("/*")) tokens << text;
    }
    return tokens;
}

namespace {

// A quoted name keeps its quotes in the token, so a column written "order" is not taken for the
// keyword.
bool is_one_of(const QString& token, std::initializer_list<const char*> words) {
    return std::ranges::any_of(
        words, [&](const char* word) { return token.compare(QLatin1String(word), Qt::CaseInsensitive) == 0; });
}

// Likenesses are keyed by this form, so that [Total] and total meet in one entry.
QString bare_name(const QString& token) {
    return (token.startsWith('"') || token.startsWith('[') ? token.mid(1, token.size() - 2) : token).toLower();
}

/// Knows only enough of the grammar to find the operands of arithmetic. Any word that cannot stand before an
/// expression (JOIN, DESC, a table's name) is taken for a lone operand, which is copied as it is.
class Translator {
public:
    explicit Translator(const QString& sql) : tokens_(sql_tokens(sql)) {}

    Translation translate() {
        const Piece all = sequence(nullptr, "SELECT");
        result_.sql = all.sql;
        // Query::value reads the first column, which is seldom named.
        result_.likeness.try_emplace(Translation::unnamed, all.likeness);
        return result_;
    }

private:
    struct Piece {
        QString sql;
        QString likeness;
    };

    // Empty past the last token, which matches no word or sign, so the loops below end there.
    QString next() const { return tokens_.value(at_); }
    bool next_is(std::initializer_list<const char*> words) const { return is_one_of(next(), words); }
    QString take() { return tokens_.value(at_++); }

    // A sign after one of these words is unary, so none may pass for an operand: were SELECT one,
    // `SELECT -1` would become exact_subtract(SELECT, 1).
    bool operand_is_next() const {
        if (next().isEmpty() ||
            next_is({"SELECT", "DISTINCT", "ALL",  "FROM",    "WHERE", "AND",  "OR",     "NOT",
                     "ON",     "BY",       "WHEN", "HAVING",  "THEN",  "ELSE", "IN",     "IS",
                     "LIKE",   "GLOB",     "AS",   "BETWEEN", "LIMIT", "END",  "OFFSET", "VALUES"})) {
            return false;
        }
        return next()[0].isLetterOrNumber() || QStringView(u"_'\"[:.(+-").contains(next()[0]);
    }

    /// All up to and including `closer`. It is like its first expression, or its first after `telling_word`.
    Piece sequence(const char* closer, const char* telling_word = nullptr) {
        Piece all;
        QString previous, last_likeness;
        bool ordering = false;
        while (at_ < tokens_.size() && !(closer && next_is({closer}))) {
            const QString first = next();
            if (is_one_of(previous, {"AS"}) && !last_likeness.isEmpty()) {
                // The first entry for a name stays, and a subquery's names are entered while its
                // parenthesis is read, before the outer name that follows it.
                result_.likeness.try_emplace(bare_name(first), last_likeness);
            }
            if (operand_is_next()) {
                const Piece expression = terms();
                all.sql += expression.sql;
                // Only the start of a term counts: `ORDER BY a, b + 1` gives `a COLLATE store ,
                // exact_add(b, 1) COLLATE store`. Commas inside a call are consumed by a nested
                // sequence.
                if (ordering && is_one_of(previous, {"BY", ","})) all.sql += " COLLATE store";
                last_likeness = expression.likeness;
                if (all.likeness.isEmpty() && (!telling_word || is_one_of(previous, {telling_word}))) {
                    all.likeness = last_likeness;
                }
            } else {
                // GROUP BY and PARTITION BY switch it off as LIMIT does; otherwise the comma of
                // `LIMIT 5, 10` would give the 10 a collation.
                if (next_is({"BY", "LIMIT"})) ordering = is_one_of(previous, {"ORDER"}) && next_is({"BY"});
                all.sql += take();
            }
            all.sql += ' ';
            previous = first;
        }
        // The closer, or nothing where the statement ends without it.
        all.sql += take();
        return all;
    }

    Piece terms() {
        Piece left = factors();
        // The loop nests to the left: `a - b + c` gives exact_add(exact_subtract(a, b), c).
        while (next_is({"+", "-"})) {
            const QString function = take() == "+" ? "exact_add" : "exact_subtract";
            left = {function + '(' + left.sql + ", " + factors().sql + ')', Translation::a_number};
        }
        return left;
    }

    Piece factors() {
        Piece left = concatenation();
        while (next_is({"*", "/", "%"})) {
            const QString sign = take();
            const QString right = concatenation().sql;
            const QString function = sign == "*" ? "exact_multiply" : "exact_divide";
            // A remainder stays SQLite's own operator, yet can be an operand here: `a % b * c`
            // gives exact_multiply(a % b, c).
            left = {sign == "%" ? left.sql + " % " + right : function + '(' + left.sql + ", " + right + ')',
                    Translation::a_number};
        }
        return left;
    }

    // These bind tighter than multiplication, so `a || b * 2` gives exact_multiply(a || b, 2).
    // After COLLATE, the operand is the collation's name.
    Piece concatenation() {
        Piece left = operand();
        while (next_is({"||", "COLLATE"})) {
            left.sql += ' ' + take();
            left = {left.sql + ' ' + operand().sql, Translation::a_text};
        }
        return left;
    }

    Piece operand() {
        // Consumes nothing, so a missing operand leaves an empty argument and the next word is
        // still there for sequence.
        if (!operand_is_next()) return {};
        const QString first = take();
        // The space matters: `- -1` joined up would be `--1`, a comment.
        if (first == "-" || first == "+") return {first + ' ' + operand().sql, Translation::a_number};
        if (first == "(") return after("(", sequence(")"));
        if (is_one_of(first, {"CASE"})) return after("CASE ", sequence("END", "THEN"));
        if (first[0].isDigit() || first[0] == '.') return {first, Translation::a_number};
        // '' may be the empty date as well as a text.
        if (first[0] == '\'') return {first, first == "''" ? "" : Translation::a_text};
        // Without a likeness, so that a later THEN or argument can tell instead, as x does in
        // `coalesce(NULL, x)`.
        if (is_one_of(first, {"NULL"})) return {first};
        if (next() == "(") return call(first);

        Piece name{first, bare_name(first)};
        // The last part gives the likeness. This also takes the star of `t.*`, which factors would
        // otherwise read as a multiplication.
        while (next() == ".") {
            name.sql += take();
            name.likeness = bare_name(next());
            name.sql += take();
        }
        return name;
    }

    Piece call(const QString& function) {
        take();
        // The first argument of iif is its condition, so the one after the comma tells.
        Piece call = after(function + '(', sequence(")", is_one_of(function, {"iif"}) ? "," : nullptr));
        while (next_is({"FILTER", "OVER"})) {
            call.sql += ' ' + take();
            call.sql += ' ' + operand().sql;
        }
        if (is_one_of(function, {"sum", "count", "avg", "round", "abs", "val", "year", "month", "day", "length"})) {
            call.likeness = Translation::a_number;
        } else if (is_one_of(function, {"upper", "lower", "trim", "ltrim", "rtrim", "substr", "group_concat"})) {
            call.likeness = Translation::a_text;
        } else if (!is_one_of(function, {"min", "max", "coalesce", "ifnull", "nullif", "iif", "date"})) {
            // The first argument says nothing about the result of a function not listed here.
            call.likeness.clear();
        }
        return call;
    }

    static Piece after(const QString& opening, const Piece& rest) { return {opening + rest.sql, rest.likeness}; }

    QStringList tokens_;
    // The next token. Only take() moves it, and never back, so a Translator serves one statement.
    qsizetype at_ = 0;
    Translation result_;
};

}  // namespace

Translation translate_sql(const QString& sql) {
    return Translator(sql).translate();
}

}  // namespace kriostor
