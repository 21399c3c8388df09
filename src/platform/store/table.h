#pragma once

#include <iterator>

#include "platform/store/row.h"
#include "platform/text/code_page.h"

namespace kriostor {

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

    std::vector<Row> rows() const;
    std::vector<Row> rows_with_deleted() const;
    /// A tag: the record numbers in the order of these keys, built on first use and kept while the keys stand.
    std::shared_ptr<const std::vector<int>> order(const std::vector<SortKey>& keys) const;

    /// A row that Transaction::save will append.
    Row new_row(const FieldValues& values = {}) const;
};

/// The fields of a key expression held as data, "BULL + FAS". Anything else throws Error; nothing is evaluated.
std::vector<SortKey> parse_key_expression(const QString& expression);

}  // namespace kriostor
