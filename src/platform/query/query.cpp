/*
 * Runs one SELECT in a private in-memory SQLite database, over stored and work tables that it sees
 * as virtual tables, and returns a typed WorkTable. Query only gathers the text, the parameters
 * and the named tables; run() hands them to a Run, which translates the text, lets SQLite tell
 * which tables it lacks, binds the parameters and reads the rows. The order is fixed: construct,
 * prepare(), then read(), which steps the statement that prepare() leaves behind. Tables are taken
 * under a hold that ends before the first row is read. typed_result() then settles the column
 * types from the values and from what result_columns() expects.
 */
#include "platform/query/query.h"

#include <QRegularExpression>
#include <array>
#include <string_view>

#include "platform/query/column_comparisons.h"
#include "platform/query/functions.h"
#include "platform/query/result.h"
#include "platform/query/source.h"
#include "platform/query/translation.h"

namespace kriostor {
namespace {

using Parameters = std::map<QString, Value>;

[[noreturn]] void fail(const QString& reason) {
    throw Error("Не вдалося виконати запит.\n" + reason);
}

// A nameless column of the type that a parameter's value suggests. Kinds without a case here, such
// as bytes, give none, and typed_result() then goes by the values alone.
std::optional<Column> column_for(const Value& value) {
    switch (value.kind()) {
        case Value::Kind::text: return TextField("", 1);
        case Value::Kind::number: return NumberField("", 20, Column::any_scale);
        case Value::Kind::date: return DateField("");
        case Value::Kind::moment: return MomentField("");
        case Value::Kind::flag: return FlagField("");
        default: return std::nullopt;
    }
}

/// The short texts of a result's column that were made lately, by their bytes: a result repeats the names of its
/// groups, row after row, and each repeat then shares one text.
class RecentTexts {
public:
    Value of(sqlite3_value* value) {
        // The text is asked for before its size: sqlite3_value_text may convert the value to
        // UTF-8, and the size has to be that of the converted bytes.
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
        const std::string_view text(bytes, static_cast<std::size_t>(sqlite3_value_bytes(value)));
        if (text.size() > longest) return plain_value(value);
        Made& made = made_[std::hash<std::string_view>()(text) % std::size(made_)];
        // The hash only picks a slot; the bytes decide, so two texts that share a slot merely push
        // each other out. A slot not yet filled has empty bytes, equal to an empty text, and the
        // null test keeps its null from being returned for one.
        if (made.value.is_null() || made.bytes != text) made = {std::string(text), plain_value(value)};
        return made.value;
    }

private:
    // In bytes of UTF-8, so 24 Cyrillic letters fill it.
    static constexpr std::size_t longest = 48;
    struct Made {
        std::string bytes;
        Value value;
    };
    std::array<Made, 64> made_;
};

/// One run of a query, on a database of its own.
class Run {
public:
    Run(const QString& sql, const Parameters& parameters) : translation_(translate_sql(sql)), parameters_(parameters) {
        sqlite3* database = nullptr;
        const int status = sqlite3_open_v2(":memory:", &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        // Owned before the status is looked at, because SQLite may give a handle even when opening
        // fails, and that one must be closed too.
        database_.reset(database);
        if (status != SQLITE_OK) fail(sqlite3_errstr(status));
        // Otherwise a misspelt "name" would pass for a text.
        sqlite3_db_config(database, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        add_functions(database);
    }

    /// SQLite names the tables that it misses, one at a time.
    void prepare(const std::function<Source(const QString& name)>& open) {
        // `rest` will point into these bytes, so they must live until the tail is checked at the
        // end.
        const QByteArray sql = translation_.sql.toUtf8();
        const QString missing = "no such table: ";
        sqlite3_stmt* statement = nullptr;
        const char* rest = nullptr;
        // Each failure names one table, which is added before the next try: a join of ORD and PKT
        // fails twice and is prepared the third time.
        while (sqlite3_prepare_v2(database_.get(), sql, -1, &statement, &rest) != SQLITE_OK) {
            const QString reason = sqlite3_errmsg(database_.get());
            const QString name = reason.mid(missing.size()).toUpper();
            // A table that is still missed after it was added ends the run; without that test the
            // loop would not end.
            if (!reason.startsWith(missing) || sources_.contains(name)) fail(reason);
            add_virtual_table(database_.get(), name, sources_.emplace(name, open(name)).first->second, reading_);
        }
        statement_.reset(statement);
        // This waits for the first success, because only then does `sources_` hold all the tables
        // that SQLite asked for.
        if (mark_columns_compared_as_stored()) {
            // Again, now that the look-ups may take those comparisons.
            statement_.reset();
            if (sqlite3_prepare_v2(database_.get(), sql, -1, &statement, &rest) != SQLITE_OK) {
                fail(sqlite3_errmsg(database_.get()));
            }
            statement_.reset(statement);
        }
        // An empty text prepares without error but gives a null statement, whose column count is
        // 0, so it is refused here as well. Only blanks may follow the first statement.
        if (sqlite3_column_count(statement) == 0 || !sqlite3_stmt_readonly(statement) ||
            !QByteArray(rest).trimmed().isEmpty()) {
            fail("Запит має бути одним оператором SELECT.");
        }
        bind_parameters();
    }

    std::vector<ResultColumn> read() {
        sqlite3_stmt* statement = statement_.get();
        std::vector<ResultColumn> columns = result_columns();
        // One for each column, so that the texts of one column do not push out those of another.
        std::vector<RecentTexts> recent(columns.size());
        int status = SQLITE_OK;
        while ((status = sqlite3_step(statement)) == SQLITE_ROW) {
            for (int x = 0; x < std::ssize(columns); ++x) {
                sqlite3_value* value = sqlite3_column_value(statement, x);
                // Numbers and nulls go past the recent texts, since sqlite3_value_text would turn
                // a number into text.
                columns[x].values.push_back(sqlite3_value_type(value) == SQLITE_TEXT ? recent[x].of(value)
                                                                                     : plain_value(value));
            }
        }
        // The loop also ends on an error in the middle of the rows; throwing here keeps a partial
        // result from passing for a whole one.
        if (status != SQLITE_DONE) fail(sqlite3_errmsg(database_.get()));
        return columns;
    }

private:
    /// Whether any column is compared only with stored texts of its kind.
    bool mark_columns_compared_as_stored() {
        const ColumnComparisons comparisons = column_comparisons(sql_tokens(translation_.sql));
        if (comparisons.is_unknown) return false;
        // A table that the words do not show among the tables, as after a comma that follows ON, may be the one that
        // a column named alone stands for.
        const auto is_named = [&](const auto& source) {
            return std::ranges::any_of(comparisons.tables,
                                       [&](const auto& table) { return table.second == source.first; });
        };
        if (!std::ranges::all_of(sources_, is_named)) return false;
        using Place = std::pair<Source*, int>;
        // Finds the one source and column that a name stands for, or nothing if that is in doubt.
        // A bare `dat` that both ORD and PKT have gives nothing. The tables go through a set, so
        // one that is joined to itself under two aliases counts once.
        const auto place_of = [&](const NamedColumn& named) -> std::optional<Place> {
            std::set<QString> tables;
            if (!named.table.isEmpty()) {
                const auto table = comparisons.tables.find(named.table);
                if (table == comparisons.tables.end()) return std::nullopt;
                tables.insert(table->second);
            } else {
                for (const auto& [name, table] : comparisons.tables) tables.insert(table);
            }
            std::optional<Place> found;
            for (const QString& table : tables) {
                const auto source = sources_.find(table);
                if (source == sources_.end()) return std::nullopt;
                const int column = source->second.structure().index_of(named.column);
                if (column < 0) continue;
                if (found) return std::nullopt;
                found = Place{&source->second, column};
            }
            return found;
        };
        std::set<Place> places;
        std::set<QString> others = comparisons.others;
        for (const auto& [left, right] : comparisons.pairs) {
            const auto a = place_of(left), b = place_of(right);
            const auto type = [](const Place& place) { return place.first->structure().columns()[place.second].type; };
            // A pair counts only when both sides are fields of stored records and both are texts
            // or both are dates. Otherwise both names go among the others.
            if (a && b && a->first->records() && b->first->records() && type(*a) == type(*b) &&
                (type(*a) == FieldType::text || type(*a) == FieldType::date)) {
                places.insert(*a);
                places.insert(*b);
            } else {
                others.insert(left.column);
                others.insert(right.column);
            }
        }
        bool any = false;
        for (const auto& [source, column] : places) {
            const FieldName name = source->structure().columns()[column].name;
            // The others are names without tables, so one bars the columns of that name in all
            // sources. If `bull` is compared with a number column in one place, it stays unmarked
            // even where it is also paired with another table's `bull`.
            if (std::ranges::any_of(others, [&](const QString& other) { return FieldName(other) == name; })) continue;
            source->compare_as_stored(column);
            any = true;
        }
        return any;
    }

    void bind_parameters() {
        // SQLite counts parameters from 1. Names come with their colon, as Query::bind() stores
        // them, so ":From" finds ":from". A bare "?" has no name and fails as not given.
        for (int place = 1; place <= sqlite3_bind_parameter_count(statement_.get()); ++place) {
            const QString name = sqlite3_bind_parameter_name(statement_.get(), place);
            const auto parameter = parameters_.find(name.toLower());
            if (parameter == parameters_.end()) fail(QString("Не задано параметр %1.").arg(name));
            bind_sql(statement_.get(), place, to_sql(parameter->second));
        }
    }

    std::vector<ResultColumn> result_columns() const {
        // Takes `bull` from both "bull" and "bull:1"; a heading such as "sum(doz)" does not match
        // and gets the common name for unnamed columns.
        static const QRegularExpression plain_name(R"(^(\w+)(:\d+)?$)");
        std::vector<ResultColumn> columns;
        std::map<QString, int> uses;
        for (int x = 0; x < sqlite3_column_count(statement_.get()); ++x) {
            QString name = plain_name.match(sqlite3_column_name(statement_.get(), x)).captured(1).toLower();
            if (name.isEmpty()) name = Translation::unnamed;
            const int use = ++uses[name];
            // SQLite knows a declared type only for a column taken straight from a table, not for
            // an expression; column_like() covers the rest.
            const auto declared = declared_column(name, sqlite3_column_decltype(statement_.get(), x));
            columns.push_back(
                {use == 1 ? name : QString("%1_%2").arg(name).arg(use), declared ? declared : column_like(name)});
        }
        return columns;
    }

    // The answer is only an expectation: typed_result() drops it when a value does not fit. Links
    // are taken out of a copy as they are followed, so a circle of names comes to an end.
    std::optional<Column> column_like(QString name) const {
        // A name may stand for another, and for itself: max(dat) AS dat.
        for (auto links = translation_.likeness; const auto link = links.extract(name);) name = link.mapped();
        if (name == Translation::a_number) return column_for(0);
        if (name == Translation::a_text) return column_for("");
        if (const auto parameter = parameters_.find(name); parameter != parameters_.end()) {
            return column_for(parameter->second);
        }
        // Sources go by name, so the first table in that order with such a column gives the type.
        for (const auto& [table, source] : sources_) {
            if (const Column* column = source.structure().find(name)) return *column;
        }
        return std::nullopt;
    }

    Translation translation_;
    // Belongs to the Query, which has to outlive this run.
    const Parameters& parameters_;
    // Destroyed from the last up: the database reads the sources until it is closed.
    Reading reading_;
    // By name in capitals. A map leaves its elements in place as others are added, so the
    // references given to virtual tables stay good.
    std::map<QString, Source> sources_;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> database_{nullptr, sqlite3_close};
    // Has to stand below the database: sqlite3_close refuses while a statement is open, so this
    // one must be finalized first.
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement_{nullptr, sqlite3_finalize};
};

}  // namespace

Query::Query(Tables& tables, QString sql) : tables_(tables), sql_(std::move(sql)) {}

Query& Query::bind(const QString& name, Value value) {
    parameters_[':' + name.toLower()] = std::move(value);
    return *this;
}

Query& Query::with(const WorkTable& table) {
    // Capitals, as prepare() asks for names that way. A later table under the same name replaces
    // the earlier.
    named_tables_.insert_or_assign(table.name().toUpper(), &table);
    return *this;
}

Query& Query::with(const QString& alias, const TableRef& table) {
    named_tables_.insert_or_assign(alias.toUpper(), table);
    return *this;
}

WorkTable Query::run(const QString& result_name) const {
    Run run(sql_, parameters_);
    {
        // Only while the tables are taken: they do not change afterwards, so a long query holds nobody up.
        const Hold one_moment = tables_.hold_still();
        run.prepare([&](const QString& name) {
            // Named tables are looked up first, so a work table or an alias hides a stored table
            // of the same name.
            const auto named = named_tables_.find(name);
            if (named == named_tables_.end()) return Source(tables_[TableRef(name)]);
            if (const auto* stored = std::get_if<TableRef>(&named->second)) return Source(tables_[*stored]);
            return Source(*std::get<const WorkTable*>(named->second));
        });
    }
    return typed_result(result_name, run.read());
}

Value Query::value() const {
    // All rows are read and typed before the first is taken.
    const WorkTable result = run();
    return result.empty() ? Value() : result.rows.front()[result.structure().columns().front().name];
}

}  // namespace kriostor
