#pragma once

// Private to this folder.

#include <set>
#include <unordered_map>

#include "platform/query/key_groups.h"
#include "platform/query/sql_value.h"
#include "platform/store/records.h"
#include "platform/store/table.h"
#include "platform/store/work_table.h"

namespace kriostor {

/// What the cursors of one statement are reading, over all its tables: a look-up asks it how many rows the tables
/// outside it are expected to give, for it runs once for each of them.
class Reading {
public:
    /// A cursor's rows, from `at` up to `end`, how many its plan expects, and how many it has given since it
    /// started.
    struct Run {
        const qint64* at = nullptr;
        const qint64* end = nullptr;
        double rows = 0;
        const qint64* given = nullptr;
        /// Whether it reads its table whole, whose rows the plan then knows.
        bool is_whole = false;
    };

    void start(const void* cursor, const Run& run) { runs_[cursor] = run; }
    void close(const void* cursor) { runs_.erase(cursor); }
    /// The rows expected of the other cursors that have rows left, multiplied, for a look-up that has run
    /// `look_ups` times; nothing unless one of them reads its table whole, for the plan's guesses at a look-up's rows
    /// say little alone. SQLite may check conditions of its own on a table read whole: of its rows, only as many
    /// are counted as have come to the look-up so far of those it gave.
    std::optional<double> rows_outside(const void* cursor, qint64 look_ups) const;

private:
    std::map<const void*, Run> runs_;
};

/// A stored table or a work table as one run of a query reads it. Rows go by their numbers, from 1.
class Source {
public:
    using Key = std::vector<SqlValue>;

    explicit Source(Table table);
    explicit Source(const WorkTable& table) : work_table_(&table) {}

    const Structure& structure() const { return table_ ? table_->structure() : work_table_->structure(); }
    int last_number() const { return table_ ? table_->record_count() : work_table_->size(); }
    /// No row for a deleted one, and for a number outside the table.
    Row row(qint64 number) const;
    /// A stored table's records, which its rows can be read from without making a Row; null for a work table.
    const Records* records() const { return records_; }
    /// The bytes of a live stored record; null for a deleted one, for a number outside the table, and in a work
    /// table.
    const char* record(qint64 number) const {
        if (!records_ || number < 1 || number > records_->count()) return nullptr;
        const char* bytes = records_->record(static_cast<int>(number));
        return *bytes == dbf::deleted_mark ? nullptr : bytes;
    }
    /// The numbers of the rows that may have these values in these columns, and of all that have: a stored table's
    /// may also be of deleted rows and of other keys. Null when the key holds a value of another kind than its column,
    /// or one that no look-up can find.
    const std::vector<int>* find(const std::vector<int>& columns, const Key& key);
    /// A copy of these columns (sorted) of a stored table, grouped by these key columns, once look-ups by them have
    /// read enough of the table to pay for it, or at once where they are expected to, and kept while the table stays
    /// as it is. Null for a work table, and until then.
    std::shared_ptr<const KeyGroups> groups(const std::vector<int>& key_columns, const std::vector<int>& columns,
                                            bool at_once = false);
    /// The hash of a key's group there; nothing when the key holds a value of another kind than its column.
    std::optional<quint32> group_of(const std::vector<int>& columns, const Key& key) const;
    /// Whether the statement compares this text column only with text columns of the same kind in stored tables,
    /// which SQLite compares as they are, texts by the collation `store`: the cursor can then check such a comparison
    /// itself, though SQLite does not tell it where the other value comes from.
    bool is_compared_as_stored(int column) const { return compared_as_stored_.contains(column); }
    /// What the statement's cursors read, which this table's cursors take part in.
    Reading& reading() const { return *reading_; }
    void read_in(Reading& reading) { reading_ = &reading; }
    void compare_as_stored(int column) { compared_as_stored_.insert(column); }
    /// A column to order by, descending if so.
    using Term = std::pair<int, bool>;
    /// The numbers of the live rows in SQLite's order of these columns, as the collation `store` orders texts.
    const std::vector<int>& ordered(const std::vector<Term>& terms);

private:
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    using Index = std::unordered_map<Key, std::vector<int>, KeyHash>;

    Index index_work_table(const std::vector<int>& columns) const;
    /// The key as the store compares it; nothing when it holds a value of another kind than its column.
    std::optional<FieldValues> key_values(const std::vector<int>& columns, const Key& key) const;

    std::optional<Table> table_;
    const Records* records_ = nullptr;  ///< of `table_`, whose snapshot stays where it is when a Source moves
    const WorkTable* work_table_ = nullptr;
    /// Whole for a work table. For a stored one, which has hashes of its own, only the answers given so far.
    std::map<std::vector<int>, Index> indexes_;
    std::map<std::vector<Term>, std::vector<int>> orders_;
    /// The rows that look-ups by these columns have given so far.
    std::map<std::vector<int>, qint64> looked_up_;
    /// The copies that look-ups have read from so far.
    std::vector<std::shared_ptr<const KeyGroups>> used_groups_;
    std::set<int> compared_as_stored_;
    Reading* reading_ = nullptr;
};

/// Lets the database read `source` as the table `name`, among the tables of `reading`. Both must outlive the
/// database.
void add_virtual_table(sqlite3* database, const QString& name, Source& source, Reading& reading);

/// The column behind a type that a virtual table declared, as sqlite3_column_decltype gives it.
std::optional<Column> declared_column(FieldName name, const char* declared_type);

}  // namespace kriostor
