/*
 * Builds the functions that formulas are made of: each takes the scope and gives a value, by
 * calling those of its operands. Along with it go the decimals to show and a mask of the tables it
 * reads, both worked out once, when the formula is read. Rows are reached through the scope's
 * cursors, so a formula gives the value for wherever these stand; aggregates move a cursor over
 * many rows and put it back. Some aggregates also remember results between calls, and rely on the
 * ids of row ranges to tell when these are out of date.
 */
#include "platform/report/operations.h"

#include <set>

#include "platform/text/error.h"

namespace kriostor::layout {
namespace {

using Kind = Value::Kind;
using Values = std::vector<Value>;
using Arguments = std::vector<Expression>;

// A table's place in an expression's mask: table 2 is 4. The mask has room for tables 0 to 63.
quint64 bit(int table) {
    return quint64(1) << table;
}

quint64 tables_of(const Arguments& arguments) {
    quint64 tables = 0;
    for (const Expression& argument : arguments) tables |= argument.tables;
    return tables;
}

QString words(const Value& value) {
    return value.to_text().trimmed();
}

Expression column_of(int table, const Column& column, const Names& names) {
    const FieldName name = column.name;
    int scale = column.scale;
    // The column does not state its decimals, so the most that any of its numbers has decides,
    // over all the rows and not just those printed: 1.5 and 7 need one, which becomes two.
    if (scale == Column::any_scale) {
        int needed = 0;
        for (const Row& row : names.table(table)) {
            if (const Value value = row[name]; value.kind() == Kind::number) {
                needed = std::max(needed, value.number().scale());
            }
        }
        scale = usual_scale(needed);
    }
    const auto read = [table, name](Scope& scope) {
        // `at` points into a list of row pointers, hence the double step. Where the cursor stands
        // on no row, the value is empty.
        const Row* const* at = scope.cursors[table].at;
        return at ? (**at)[name] : Value();
    };
    return {read, scale, bit(table)};
}

/// Null is the empty value of the other side's kind, and the blanks that align a code do not count.
std::strong_ordering compare(const Value& a, const Value& b) {
    const auto either = [&](Kind kind) { return a.kind() == kind || b.kind() == kind; };
    // The order of these tests decides mixed pairs: a number against a text is compared as
    // numbers, a date against a text as dates.
    if (either(Kind::number) || either(Kind::flag)) return a.number() <=> b.number();
    if (either(Kind::date)) return a.date().toJulianDay() <=> b.date().toJulianDay();
    if (either(Kind::text)) return Value(a.text().trimmed()) <=> Value(b.text().trimmed());
    return a <=> b;
}

Value plus(const Value& a, const Value& b) {
    // One text is enough to make it a joining. Otherwise a date on the left is moved on by the
    // days on the right.
    if (a.kind() == Kind::text || b.kind() == Kind::text) return a.to_text() + b.to_text();
    if (a.kind() == Kind::date) return a.date().addDays(b.whole());
    return a.number() + b.number();
}

Value minus(const Value& a, const Value& b) {
    if (a.kind() != Kind::date) return a.number() - b.number();
    // Two dates give the days between them, 5 March less 1 March being 4; a date less a number
    // gives an earlier date.
    return b.kind() == Kind::date ? Value(b.date().daysTo(a.date())) : Value(a.date().addDays(-b.whole()));
}

Value quotient(const Value& a, const Value& b) {
    return b.is_empty() ? Value() : Value(a.number() / b.number());
}

/// Gives an aggregate's result from the values of its rows.
using Fold = Value (*)(const Values&);

Value sum_of(const Values& values) {
    Decimal sum;
    for (const Value& value : values) sum += value.number();
    return sum;
}

std::set<Value> filled(const Values& values) {
    std::set<Value> found;
    for (const Value& value : values) {
        if (!value.is_empty()) found.insert(value);
    }
    return found;
}

Value joined(const Values& values) {
    QStringList texts;
    for (const Value& value : values) {
        // Trimmed before duplicates are removed, so that a code padded with blanks is not listed
        // twice.
        if (!value.is_empty()) texts << words(value);
    }
    texts.removeDuplicates();
    return texts.join(", ");
}

// "total" folds as "sum" does; aggregate() gives it all the rows instead of the group's. "avg"
// divides by the number of rows, empty ones included, whereas "count" and "distinct" leave these
// out. With no rows, "min", "max", "first" and "last" are empty.
const std::map<QString, Fold> folds = {
    {"sum", sum_of},
    {"total", sum_of},
    {"count", [](const Values& v) -> Value { return std::ssize(v) - std::ranges::count_if(v, &Value::is_empty); }},
    {"distinct", [](const Values& v) -> Value { return filled(v).size(); }},
    {"avg", [](const Values& v) { return quotient(sum_of(v), v.size()); }},
    {"min", [](const Values& v) { return v.empty() ? Value() : *std::min_element(v.begin(), v.end()); }},
    {"max", [](const Values& v) { return v.empty() ? Value() : *std::max_element(v.begin(), v.end()); }},
    {"first", [](const Values& v) { return v.empty() ? Value() : v.front(); }},
    {"last", [](const Values& v) { return v.empty() ? Value() : v.back(); }},
    {"list", joined},
};

/// An aggregate runs over the innermost table, unless its argument reads only others.
int table_under(const Expression& argument, const Names& names) {
    const int innermost = names.open_tables.back();
    // The lowest bit names the table when the innermost is not read: tables 1 and 2 give the mask
    // 6, and so table 1. An argument that reads no table is taken once for each row of the
    // innermost.
    return argument.tables == 0 || (argument.tables & bit(innermost)) ? innermost : std::countr_zero(argument.tables);
}

Values values_over(std::span<const Row* const> rows, int table, const Expression& argument, Scope& scope) {
    Values values;
    values.reserve(rows.size());
    // The argument is evaluated as if the report stood on each row in turn; cursors of other
    // tables stay where they are. Without putting this one back, the rest of the formula would
    // read the last row. The reference in the loop matters as well: `at` has to point into the
    // list itself, since counters subtract its start.
    const Row* const* const was_at = scope.cursors[table].at;
    for (const Row* const& row : rows) {
        scope.cursors[table].at = &row;
        values.push_back(argument(scope));
    }
    scope.cursors[table].at = was_at;
    return values;
}

Expression aggregate(const QString& name, const Expression& argument, const Names& names) {
    const int table = table_under(argument, names);
    // An argument that also reads another table can change while the range stays the same, so its
    // result must be worked out each time.
    const bool may_remember = (argument.tables & ~bit(table)) == 0;
    auto evaluate = [=, fold = folds.at(name), over_all = name == "total", known_id = 0,
                     known = Value()](Scope& scope) mutable {
        const Range range = over_all ? scope.cursors[table].all : scope.cursors[table].group;
        // Spares going over the group again for each row that shows, say, its share of the sum.
        // This needs a different id for each range, and none of 0, which stands for nothing
        // remembered yet.
        if (!may_remember || range.id != known_id) known = fold(values_over(range.rows, table, argument, scope));
        known_id = range.id;
        return known;
    };
    const int scale = name == "count" || name == "distinct" ? 0 : name == "avg" ? 2 : argument.scale;
    return {evaluate, scale, argument.tables | bit(table)};
}

Expression running_sum(const Expression& argument, const Names& names) {
    const int table = table_under(argument, names);
    auto evaluate = [=, known_id = 0, done = size_t(0), sum = Decimal()](Scope& scope) mutable -> Value {
        const Cursor cursor = scope.cursors[table];
        const size_t wanted = cursor.at ? cursor.at - cursor.all.rows.data() + 1 : 0;
        // `sum` covers the first `done` rows of the table, so going from row 3 to row 5 adds just
        // two. A step back, as when a page is laid out again, or another range starts it from
        // zero. The exchange stands first so that the new id is noted in any case.
        if (std::exchange(known_id, cursor.all.id) != cursor.all.id || wanted < done) {
            done = 0;
            sum = 0;
        }
        sum += sum_of(values_over(cursor.all.rows.subspan(done, wanted - done), table, argument, scope)).number();
        done = wanted;
        return sum;
    };
    return {evaluate, argument.scale, argument.tables | bit(table)};
}

using Counter = qint64 (*)(const Scope&, const Cursor&);
// Row numbers start from 1, and are 0 where there is no row. They are distances within a list, so
// `at` must point into the same list that `all` and `group` span. "count" here takes every row of
// the group, with empty values or not.
const std::map<QString, Counter> counters = {
    {"row", [](const Scope&, const Cursor& c) -> qint64 { return c.at ? c.at - c.all.rows.data() + 1 : 0; }},
    {"row_in_group", [](const Scope&, const Cursor& c) -> qint64 { return c.at ? c.at - c.group.rows.data() + 1 : 0; }},
    {"group", [](const Scope&, const Cursor& c) -> qint64 { return c.group_number; }},
    {"count", [](const Scope&, const Cursor& c) -> qint64 { return std::ssize(c.group.rows); }},
    {"page", [](const Scope& s, const Cursor&) -> qint64 { return s.page; }},
    {"pages", [](const Scope& s, const Cursor&) -> qint64 { return s.pages; }},
};

Value join_filled(const Values& values) {
    QStringList texts;
    for (const Value& value : values | std::views::drop(1)) {
        if (!value.is_empty()) texts << words(value);
    }
    return texts.join(values[0].text());
}

// call() checks the number of arguments against these bounds, so `apply` may index its values
// without looking.
struct Builtin {
    size_t least_arguments;
    size_t most_arguments;
    Value (*apply)(const Values&);
};

const std::map<QString, Builtin> builtins = {
    {"empty", {1, 1, [](const Values& v) -> Value { return v[0].is_empty(); }}},
    {"abs", {1, 1, [](const Values& v) -> Value { return v[0].number().abs(); }}},
    {"int", {1, 1, [](const Values& v) -> Value { return v[0].number().truncated(); }}},
    {"round", {1, 2, [](const Values& v) -> Value { return v[0].number().rounded(v.size() > 1 ? v[1].whole() : 0); }}},
    {"percent", {2, 2, [](const Values& v) { return quotient(v[0].number() * 100, v[1]); }}},
    {"price", {2, 2, [](const Values& v) -> Value { return price_that_holds(v[0].number(), v[1].number()); }}},
    {"number", {1, 1, [](const Values& v) -> Value { return Decimal::leading(v[0].to_text()); }}},
    {"trim", {1, 1, [](const Values& v) -> Value { return words(v[0]); }}},
    {"squeeze", {1, 1, [](const Values& v) -> Value { return words(v[0]).simplified(); }}},
    {"upper", {1, 1, [](const Values& v) -> Value { return words(v[0]).toUpper(); }}},
    {"lower", {1, 1, [](const Values& v) -> Value { return words(v[0]).toLower(); }}},
    {"left", {2, 2, [](const Values& v) -> Value { return words(v[0]).left(v[1].whole()); }}},
    {"right", {2, 2, [](const Values& v) -> Value { return words(v[0]).right(v[1].whole()); }}},
    {"format", {2, 2, [](const Values& v) -> Value { return Format(v[1].text(), Column::any_scale)(v[0]); }}},
    {"join", {2, 99, join_filled}},
    {"day", {1, 1, [](const Values& v) -> Value { return v[0].date().day(); }}},
    {"month", {1, 1, [](const Values& v) -> Value { return v[0].date().month(); }}},
    {"year", {1, 1, [](const Values& v) -> Value { return v[0].date().year(); }}},
};

Expression applied(Functions::mapped_type function, const Arguments& arguments, int scale) {
    const auto evaluate = [function = std::move(function), arguments](Scope& scope) {
        Values values;
        for (const Expression& argument : arguments) values.push_back(argument(scope));
        return function(values);
    };
    return {evaluate, scale, tables_of(arguments)};
}

/// With one side's decimals unknown, a whole other side must not round the result.
int common_scale(const Expression& a, const Expression& b) {
    // Relies on any_scale being below 0. Unknown with 0 stays unknown, unknown with 2 gives 2, and
    // 0 with 0 gives 0.
    const int widest = std::max(a.scale, b.scale);
    return widest == 0 && a.scale != b.scale ? Column::any_scale : widest;
}

Expression choice(const Expression& condition, const Expression& yes, const Expression& no) {
    // An empty condition counts as false, and only the branch chosen is evaluated. The mask has
    // all three, as either branch may be taken later.
    return {[=](Scope& scope) { return condition(scope).is_empty() ? no(scope) : yes(scope); }, common_scale(yes, no),
            condition.tables | yes.tables | no.tables};
}

}  // namespace

int usual_scale(int needed) {
    // 1 and 5 both become 2; only 0 and 3 are kept.
    return needed == 0 || needed == 3 ? needed : 2;
}

Expression constant(const Value& value) {
    // A whole constant must not take the decimals from a number whose own are not known.
    const int needed = value.kind() == Kind::number ? value.number().scale() : 0;
    return {[value](Scope&) { return value; }, needed == 0 ? Column::any_scale : usual_scale(needed)};
}

Expression named(const QString& name, const Names& names) {
    // Without a report, as in check_layout(), there is nothing to look names up in, so any name
    // passes.
    if (!names.report) return constant({});
    const qsizetype dot = name.indexOf('.');
    const std::vector<int> tables = dot < 0 ? names.open_tables : std::vector{names.table_index(name.left(dot))};
    // The innermost table hides columns of the same name further out, and a variable is found only
    // after all of them. With no dot, `dot` is -1 and mid(0) is the whole name.
    for (const int table : tables | std::views::reverse) {
        if (const Column* column = names.table(table).structure().find(name.mid(dot + 1))) {
            return column_of(table, *column, names);
        }
        if (table != 0) continue;
        for (const ComputedColumn& computed : names.report->computed) {
            if (computed.column.name != FieldName(name.mid(dot + 1))) continue;
            const auto read = [value = computed.value](Scope& scope) {
                const Row* const* at = scope.cursors[0].at;
                // `*at` is the row itself, so this is its index in the report's own rows, whatever
                // selection or order it is printed in.
                return at ? value(static_cast<int>(*at - scope.first_row)) : Value();
            };
            return {read, std::max(computed.column.scale, 0), bit(0)};
        }
    }
    const auto variable = names.report->variables.find(name);
    if (variable == names.report->variables.end()) throw Error(QString("немає поля чи змінної «%1»").arg(name));
    return constant(variable->second);
}

Expression binary(const QString& sign, const Expression& left, const Expression& right) {
    if (sign == "and") return choice(left, right, constant(false));
    // Gives the left value itself unless it is empty, so "or" also supplies a default; that left
    // side is then evaluated twice.
    if (sign == "or") return choice(left, left, right);

    using Operator = Value (*)(const Value&, const Value&);
    static const std::map<QString, Operator> operators = {
        {"+", plus},
        {"-", minus},
        {"*", [](const Value& a, const Value& b) -> Value { return a.number() * b.number(); }},
        {"/", quotient},
        {"==", [](const Value& a, const Value& b) -> Value { return compare(a, b) == 0; }},
        {"!=", [](const Value& a, const Value& b) -> Value { return compare(a, b) != 0; }},
        {"<", [](const Value& a, const Value& b) -> Value { return compare(a, b) < 0; }},
        {"<=", [](const Value& a, const Value& b) -> Value { return compare(a, b) <= 0; }},
        {">", [](const Value& a, const Value& b) -> Value { return compare(a, b) > 0; }},
        {">=", [](const Value& a, const Value& b) -> Value { return compare(a, b) >= 0; }},
    };
    // A price times a weight is money.
    const bool in_kopecks = sign == "/" || (sign == "*" && (left.scale == 2 || right.scale == 2));
    // A price with 2 decimals times a weight with 3 thus shows 2, where common_scale() would give
    // 3.
    return {[left, right, apply = operators.at(sign)](Scope& scope) { return apply(left(scope), right(scope)); },
            in_kopecks ? 2 : common_scale(left, right), left.tables | right.tables};
}

Expression call(const QString& name, const Arguments& arguments, const Names& names) {
    const auto expect = [&](size_t least, size_t most) {
        if (arguments.size() < least || arguments.size() > most) {
            throw Error(QString("функція «%1» має не ту кількість аргументів").arg(name));
        }
    };
    // Has to come before the aggregates: count() counts rows, while count(x) goes on to the fold
    // of that name.
    if (const auto counter = counters.find(name); counter != counters.end() && arguments.empty()) {
        const int table = names.open_tables.back();
        return {[table, count = counter->second](Scope& scope) -> Value { return count(scope, scope.cursors[table]); },
                0, bit(table)};
    }
    if (folds.contains(name) || name == "running") {
        expect(1, 1);
        return name == "running" ? running_sum(arguments[0], names) : aggregate(name, arguments[0], names);
    }
    if (name == "if") {
        expect(2, 3);
        return choice(arguments[0], arguments[1], arguments.size() > 2 ? arguments[2] : constant({}));
    }
    if (const auto builtin = builtins.find(name); builtin != builtins.end()) {
        expect(builtin->second.least_arguments, builtin->second.most_arguments);
        int scale = name == "abs" ? arguments[0].scale : name == "percent" ? 1 : Column::any_scale;
        // The decimals can be told now only if the second argument reads no table, for the blank
        // scope it is evaluated with has no cursors. round(x, 1) gets 1; with a column in place of
        // the 1 they stay unknown.
        if (name == "round" && arguments.size() > 1 && arguments[1].tables == 0) {
            Scope none;
            scale = arguments[1](none).whole();
        }
        return applied(builtin->second.apply, arguments, scale);
    }
    // Reached after the built-in functions, so their argument counts are checked even without a
    // report.
    if (!names.report) return constant({});
    const auto given = names.functions->find(name);
    if (given == names.functions->end()) throw Error(QString("немає функції «%1»").arg(name));
    return applied(given->second, arguments, Column::any_scale);
}

}  // namespace kriostor::layout
