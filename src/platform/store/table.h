#pragma once

#include <iterator>

#include "platform/store/row.h"
#include "platform/text/code_page.h"

namespace kriostor {

class Snapshot;

/// A stored table as it stood at one moment. It never changes, is cheap to copy, and holds no lock.
/// Rows marked deleted are hidden unless a function says otherwise.
class Table {
public:
    /// A forward iterator over `const Row&` in stored order. Stepping allocates nothing.
    class Iterator;
    Iterator begin() const;
    Iterator end() const;

    const Structure& structure() const;
    bool has(FieldName name) const { return structure().find(name) != nullptr; }
    CodePage code_page() const;
    /// The byte of the header that the code page is taken from; 0 is none.
    int code_page_mark() const;
    bool is_read_only() const;

    int size() const;
    bool empty() const;
    /// The highest record number: deleted rows count.
    int record_count() const;
    /// Deleted rows too; no row when the number is outside the table.
    Row at(int recno) const;
    Row first() const;
    Row last() const;

    /// The first row in stored order whose fields equal these values exactly, or no row. Answered from a hash that
    /// is built on first use and kept current, so a loop of searches and saves is never quadratic.
    Row find(const FieldValues& key) const;
    Row find(FieldName name, const Value& value) const { return find({{name, value}}); }
    /// All such rows, in stored order.
    std::vector<Row> find_all(const FieldValues& key) const;
    std::vector<Row> find_all(FieldName name, const Value& value) const { return find_all({{name, value}}); }
    /// The same for a search that is seldom made: unless that hash exists already, every record is read instead of
    /// building it. Put the key's text columns first, since they are compared straight from the record.
    std::vector<Row> find_all_once(const FieldValues& key) const;

    std::vector<Row> rows() const;
    std::vector<Row> rows_with_deleted() const;
    /// A tag: the record numbers in the order of these keys, built on first use and kept while the keys stand.
    std::shared_ptr<const std::vector<int>> order(const std::vector<SortKey>& keys) const;

    /// A row that Transaction::save will append.
    Row new_row(const FieldValues& values = {}) const;

private:
    friend class Tables;
    friend class RowAccess;
    explicit Table(std::shared_ptr<const Snapshot> snapshot) : snapshot_(std::move(snapshot)) {}

    std::shared_ptr<const Snapshot> snapshot_;
};

/// The row that it refers to is its own and changes with each step: keep a copy, never its address.
class Table::Iterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Row;
    using difference_type = std::ptrdiff_t;
    using pointer = const Row*;
    using reference = const Row&;

    Iterator() = default;

    const Row& operator*() const { return row_; }
    const Row* operator->() const { return &row_; }
    Iterator& operator++();
    Iterator operator++(int) {
        Iterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const Iterator& other) const { return row_.recno_ == other.row_.recno_; }

private:
    friend class Table;
    explicit Iterator(std::shared_ptr<const Snapshot> snapshot);

    std::shared_ptr<const Snapshot> snapshot_;
    Row row_;
};

/// The fields of a key expression held as data, "BULL + FAS". Anything else throws Error; nothing is evaluated.
std::vector<SortKey> parse_key_expression(const QString& expression);

}  // namespace kriostor
