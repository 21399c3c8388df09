#include "platform/query/column_comparisons.h"

namespace kriostor {
namespace {

bool is_one_of(const QString& token, std::initializer_list<const char*> words) {
    return std::ranges::any_of(
        words, [&](const char* word) { return token.compare(QLatin1String(word), Qt::CaseInsensitive) == 0; });
}

bool is_keyword(const QString& token) {
    return is_one_of(token, {"SELECT",  "DISTINCT", "ALL",     "FROM",      "WHERE",  "AND",    "OR",      "NOT",
                             "ON",      "BY",       "WHEN",    "HAVING",    "THEN",   "ELSE",   "IN",      "IS",
                             "LIKE",    "GLOB",     "AS",      "BETWEEN",   "LIMIT",  "END",    "OFFSET",  "VALUES",
                             "JOIN",    "LEFT",     "RIGHT",   "FULL",      "INNER",  "CROSS",  "OUTER",   "GROUP",
                             "ORDER",   "UNION",    "EXCEPT",  "INTERSECT", "CASE",   "NULL",   "ASC",     "DESC",
                             "COLLATE", "ESCAPE",   "MATCH",   "REGEXP",    "EXISTS", "WINDOW", "FILTER",  "OVER",
                             "ISNULL",  "NOTNULL",  "NATURAL", "USING",     "WITH",   "CAST",   "INDEXED", "LATERAL"});
}

bool is_name(const QString& token) {
    return !token.isEmpty() && (token[0].isLetter() || token[0] == '_' || token[0] == '[' || token[0] == '"') &&
           !is_keyword(token);
}

QString bare(const QString& token) {
    return (token.startsWith('"') || token.startsWith('[') ? token.mid(1, token.size() - 2) : token).toLower();
}

bool is_comparison(const QString& token) {
    return is_one_of(token, {"=", "==", "<", ">", "<=", ">="});
}

/// A literal, which SQLite hands to a look-up as a value it was written with.
bool is_literal(const QString& token) {
    return !token.isEmpty() &&
           (token[0].isDigit() || token[0] == '\'' || token[0] == ':' || token[0] == '.' || is_one_of(token, {"NULL"}));
}

/// Before a whole comparison, and after one.
bool opens(const QString& token) {
    return is_one_of(token, {"ON", "WHERE", "AND", "OR", "HAVING", "WHEN", "THEN", "ELSE", "(", ",", "SELECT"});
}

bool closes(const QString& token) {
    return token.isEmpty() ||
           is_one_of(token, {"AND",    "OR",    ")",      ",",         "WHERE",  "GROUP", "ORDER", "LIMIT",
                             "HAVING", "JOIN",  "LEFT",   "INNER",     "CROSS",  "THEN",  "ELSE",  "END",
                             "WHEN",   "UNION", "EXCEPT", "INTERSECT", "WINDOW", ";"});
}

class Reader {
public:
    explicit Reader(const QStringList& tokens) : tokens_(tokens) {}

    ColumnComparisons read() {
        for (at_ = 0; at_ < tokens_.size() && !found_.is_unknown; ++at_) read_token();
        // A name alone that a result's column is called by may stand for that column, as SQLite takes it where no
        // table has such a column.
        const auto is_alias = [&](const NamedColumn& named) {
            return named.table.isEmpty() && aliases_.contains(named.column);
        };
        std::erase_if(found_.pairs, [&](const auto& pair) {
            if (!is_alias(pair.first) && !is_alias(pair.second)) return false;
            compared_otherwise(pair.first);
            compared_otherwise(pair.second);
            return true;
        });
        // SQLite may put a stored column in the place of a query's column that is called after it, under another
        // name: compared with anything, it is a column that this reader cannot tell.
        const auto may_be_derived = [&](const NamedColumn& named) {
            return named.table.isEmpty() ? !derived_names_.empty() : derived_names_.contains(named.table);
        };
        found_.is_unknown = found_.is_unknown || std::ranges::any_of(compared_, may_be_derived) ||
                            std::ranges::any_of(found_.pairs, [&](const auto& pair) {
                                return may_be_derived(pair.first) || may_be_derived(pair.second);
                            });
        return found_;
    }

private:
    QString token(qsizetype at) const { return at >= 0 && at < tokens_.size() ? tokens_[at] : QString(); }

    /// The column named from `at`, and the place past its name; nothing where no column is named there.
    std::optional<std::pair<NamedColumn, qsizetype>> column_at(qsizetype at) const {
        if (!is_name(token(at)) || token(at + 1) == "(") return std::nullopt;
        if (token(at + 1) != ".") return std::pair{NamedColumn{{}, bare(token(at))}, at + 1};
        if (!is_name(token(at + 2)) || token(at + 3) == ".") return std::nullopt;
        return std::pair{NamedColumn{bare(token(at)), bare(token(at + 2))}, at + 3};
    }

    void read_token() {
        const QString& here = tokens_[at_];
        const QString& before_here = token(at_ - 1);
        if (is_name(here) &&
            (is_one_of(before_here, {"AS"}) ||
             ((is_name(before_here) || is_literal(before_here) || is_one_of(before_here, {")", "END"})) &&
              (token(at_ + 1) == "," || is_one_of(token(at_ + 1), {"FROM"}))))) {
            aliases_.insert(bare(here));
        }
        // A column named with its table's database too is one that this reader does not follow.
        if (is_one_of(here, {"WITH", "NATURAL", "USING"}) ||
            (is_name(here) && token(at_ + 1) == "." && token(at_ + 3) == ".")) {
            found_.is_unknown = true;
        } else if (is_one_of(here, {"FROM", "JOIN"})) {
            in_tables_ = true;
            read_table(at_ + 1);
        } else if (here == "," && in_tables_) {
            read_table(at_ + 1);
        } else if (is_one_of(here, {"SELECT", "WHERE", "ON", "GROUP", "ORDER", "HAVING", "LIMIT", "(", ")"})) {
            in_tables_ = false;
        }
        // A comma after a join's ON adds a table that this reader does not follow.
        if (here == "," && joined_at_.contains(brackets_.size())) found_.is_unknown = true;
        if (is_one_of(here, {"ON"})) {
            joined_at_.insert(brackets_.size());
        } else if (is_one_of(here, {"WHERE", "GROUP", "ORDER", "HAVING", "LIMIT", "JOIN", "UNION", "EXCEPT",
                                    "INTERSECT", "WINDOW"})) {
            joined_at_.erase(brackets_.size());
        }
        if (here == "(") {
            brackets_.push_back(derived_at_.contains(at_)               ? Bracket::derived
                                : is_name(token(at_ - 1))               ? Bracket::call
                                : is_one_of(token(at_ + 1), {"SELECT"}) ? Bracket::query
                                                                        : Bracket::other);
        } else if (here == ")" && !brackets_.empty()) {
            const Bracket closed = brackets_.back();
            joined_at_.erase(brackets_.size());
            brackets_.pop_back();
            if (closed == Bracket::derived) read_derived_name(at_ + 1);
        }
        if (is_one_of(here, {"BETWEEN"})) ++betweens_;
        if (is_one_of(here, {"AND"}) && betweens_ > 0) {
            // The bound of a BETWEEN, which is no comparison of its own.
            --betweens_;
            if (const auto column = column_at(at_ + 1)) compared_otherwise(column->first);
            return;
        }
        const auto column = column_at(at_);
        if (!column || is_one_of(token(at_ - 1), {"FROM", "JOIN", "AS", "."}) || names_table(at_)) return;
        const auto& [left, past] = *column;
        const QString before = token(at_ - 1), after = token(past);
        if (is_comparison(after)) {
            const auto right = column_at(past + 1);
            if (right && opens(before) && closes(token(right->second))) {
                found_.pairs.emplace_back(left, right->first);
                at_ = right->second - 1;
                return;
            }
            if (!right && is_literal(token(past + 1)) && opens(before) && closes(token(past + 2))) return;
        } else if (is_comparison(before) && is_literal(token(at_ - 2)) && opens(token(at_ - 3)) && closes(after)) {
            return;
        }
        // Beside an operator, in a list of IN or as the bound of BETWEEN it may be compared with anything; alone
        // or among a call's arguments it is compared with nothing, but telling which is more than this reader does.
        // The one column of a query in brackets may be what IN compares a column with.
        const bool is_listed = is_one_of(before, {"SELECT"}) && token(at_ - 2) == "(";
        // In other brackets a comma parts the values of a row, which SQLite compares one by one.
        const Bracket within = brackets_.empty() ? Bracket::query : brackets_.back();
        const bool is_apart = before == "(" ? within == Bracket::call
                              : before == ","
                                  ? within == Bracket::call || within == Bracket::query || within == Bracket::derived
                                  : is_one_of(before, {"SELECT", "DISTINCT", "BY"});
        const bool is_alone = !is_listed && is_apart &&
                              (is_one_of(after, {",", "FROM", "AS", "DESC", "ASC"}) || closes(after)) &&
                              !(before == "(" && after == ")");
        if (!is_alone) compared_otherwise(left);
    }

    /// A table's name or alias after FROM, JOIN or a comma among the tables.
    bool names_table(qsizetype at) const { return tables_at_.contains(at); }

    void read_table(qsizetype at) {
        if (!is_name(token(at)) || token(at + 1) == "(" || token(at + 1) == ".") {
            // A query of its own in brackets, or a table of another database: its columns are not known.
            if (token(at) != "(") found_.is_unknown = true;
            derived_at_.insert(at);
            return;
        }
        const QString table = bare(token(at)).toUpper();
        add_table(bare(token(at)), table);
        tables_at_.insert(at);
        qsizetype alias = at + 1;
        if (is_one_of(token(alias), {"AS"})) ++alias;
        if (is_name(token(alias))) {
            add_table(bare(token(alias)), table);
            tables_at_.insert(alias);
        }
    }

    /// After the brackets of a query among the tables: its name, whose columns are none of a stored table's. Without
    /// a name its columns are named alone, and then no column named alone is known.
    void read_derived_name(qsizetype at) {
        in_tables_ = true;
        if (is_one_of(token(at), {"AS"})) ++at;
        const QString name = is_name(token(at)) ? bare(token(at)) : QString("(%1").arg(at);
        if (is_name(token(at))) tables_at_.insert(at);
        add_table(name, {});
        derived_names_.insert(name);
    }

    void compared_otherwise(const NamedColumn& named) {
        found_.others.insert(named.column);
        compared_.push_back(named);
    }

    void add_table(const QString& name, const QString& table) {
        const auto [place, is_new] = found_.tables.try_emplace(name, table);
        if (!is_new && place->second != table) found_.is_unknown = true;
    }

    const QStringList& tokens_;
    qsizetype at_ = 0;
    bool in_tables_ = false;
    int betweens_ = 0;
    std::set<qsizetype> tables_at_;
    /// The depths of brackets at which a join's ON has begun and not yet ended.
    std::set<size_t> joined_at_;
    /// Where a query among the tables opens its brackets, and what each bracket open here holds.
    std::set<qsizetype> derived_at_;
    /// The names of the queries among the tables.
    std::set<QString> derived_names_;
    /// The columns that went to `others`, as named.
    std::vector<NamedColumn> compared_;
    /// The names after AS, and others that follow a value as a column's name does.
    std::set<QString> aliases_;
    /// A query's, a call's arguments', or a row's or an expression's.
    enum class Bracket { derived, query, call, other };
    std::vector<Bracket> brackets_;
    ColumnComparisons found_;
};

}  // namespace

ColumnComparisons column_comparisons(const QStringList& tokens) {
    return Reader(tokens).read();
}

}  // namespace kriostor
