#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "platform/store/structure.h"
#include "platform/text/value.h"

namespace kriostor {

namespace dbf {
struct Block;
struct Slot;
struct Format;
}  // namespace dbf
struct Outcome;
template <class T>
class FieldReader;

/// A text of up to eight characters as a number: the key of a ledger's hash, read from a row without allocating.
class Code {
public:
    Code() = default;
    /// Throws Error for a longer text.
    explicit Code(const QString& text);

    QString text() const;
    quint64 bits() const { return bits_; }
    auto operator<=>(const Code&) const = default;
    friend size_t qHash(Code code, size_t seed = 0) { return qHash(code.bits_, seed); }

private:
    friend class Row;
    template <class T>
    friend class FieldReader;
    /// Clears the blanks and zero bytes that fill up a field of `width` letters, packed with its first letter
    /// highest, after its last letter.
    static quint64 without_filler(quint64 bits, int width) {
        for (int shift = 8 * (8 - width); shift < 64; shift += 8) {
            const quint64 letter = bits >> shift & 0xFF;
            if (letter != ' ' && letter != 0) break;
            bits &= ~(quint64{0xFF} << shift);
        }
        return bits;
    }

    quint64 bits_ = 0;
};

/// One row, as a value: it stays as it was read whatever happens to its table, and changing it changes nothing
/// else until it is saved. It remembers its table, its record number and the values it was read with.
///
/// A text is read without its trailing blanks and with its leading ones, so a code reads "   1" and a blank one "".
/// Naming a column that the row lacks throws Error.
class Row {
public:
    /// No row: it is false, and every field of it reads as empty. What a search returns when it finds nothing, so
    /// that look-ups can be chained.
    Row() = default;
    explicit operator bool() const { return block_ != nullptr; }

    QString operator[](const Field<QString>& field) const;
    Decimal operator[](const Field<Decimal>& field) const;
    int operator[](const Field<int>& field) const;
    QDate operator[](const Field<QDate>& field) const;
    QDateTime operator[](const Field<QDateTime>& field) const;
    bool operator[](const Field<bool>& field) const;
    QByteArray operator[](const Field<QByteArray>& field) const;
    Value operator[](FieldName name) const;
    Code code(const Field<QString>& field) const;

    /// A number is rounded to the column's scale. In a row of a stored table a text is cut to the column's width,
    /// and a number that is too wide throws Error; a work table's columns take any width.
    Row& set(FieldName name, const Value& value);
    Row& add(FieldName name, Decimal difference);
    /// Takes every field that `other` has under the same name.
    Row& copy_from(const Row& other);

    bool has(FieldName name) const;
    const Structure& structure() const;
    /// From 1; 0 for a row that was never saved and in a work table.
    int recno() const;
    bool is_new() const { return recno() == 0; }
    bool is_deleted() const;

    /// The row as it was read, without what was set since.
    Row as_read() const;
    bool is_changed() const;

private:
    friend class Table;
    friend class WorkTable;
    friend class RowAccess;
    template <class T>
    friend class FieldReader;
    struct Saving;

    /// A new row.
    explicit Row(std::shared_ptr<const dbf::Format> format);
    Row(std::shared_ptr<const dbf::Block> block, const char* record, int recno)
        : block_(std::move(block)), record_(record), recno_(recno) {}

    bool is_set(int column) const { return !values_.empty() && !values_[column].is_null(); }
    Value value(int column) const;
    Value value_as_read(int column) const;
    Value value_as(int column, const Column& wanted) const;
    /// What was set in the column when it is of that kind, which every typed read takes as it is; else null.
    const Value* set_as(int column, Value::Kind kind) const;
    /// The column's place in the record while it holds what was read and is stored as the letter says; else null.
    const dbf::Slot* as_stored(int column, char letter) const;
    void set_at(int column, const Value& value);

    // A row whose transaction was dropped is again what it was before it was saved, so the user can try once more.
    bool save_was_dropped() const;
    Row before_saving() const;

    std::shared_ptr<const dbf::Block> block_;
    const char* record_ = nullptr;  ///< within the block; null in a new row and in a work table
    int recno_ = 0;
    std::vector<Value> values_;  ///< empty, or one for each column: null where nothing was set
    std::shared_ptr<const Saving> saving_;
};

/// Values by column, for a new row or for a search: {{ORD.bull, bull}, {ORD.fas, fas}}.
using FieldValues = std::vector<std::pair<FieldName, Value>>;

/// A column to order by. Texts follow the collation.
struct SortKey {
    SortKey(const Column& column) : name(column.name) {}
    SortKey(const char* column) : name(column) {}

    FieldName name;
    bool descending = false;
};
SortKey descending(SortKey key);

/// Stable.
void sort_rows(std::vector<Row>& rows, const std::vector<SortKey>& keys);

/// The total of a column over any range of rows.
template <class Rows>
Decimal total(const Rows& rows, FieldName name) {
    Decimal sum;
    for (const Row& row : rows) sum += row[name].number();
    return sum;
}

}  // namespace kriostor
