#pragma once

// Private to this folder.

#include <array>
#include <cstring>
#include <optional>
#include <span>

#include "platform/query/stored_cell.h"
#include "platform/store/snapshot.h"
#include "platform/text/parts.h"

namespace kriostor {

/// The fields that statements read from a table that they look rows up in, copied out of its records once, with the
/// rows grouped by the key that they are looked up by, and each key's rows in stored order. A look-up then reads one
/// short run of the copy instead of records from all over the file, and gives SQLite the fields as they are.
///
/// A row costs 8 bytes and 16 for each field; a text longer than 14 bytes costs its length besides. No copy is made
/// that would cost more than the records, and a table's copies together are kept only while they cost less.
class KeyGroups : public Snapshot::Derived {
public:
    /// A text of up to 14 bytes, a number, or where a longer text lies. The bytes past a text's are zero, so two
    /// short texts are equal when their fields are.
    struct Field {
        static constexpr quint8 far = 0xff;

        char bytes[14] = {};
        quint8 size = 0;
        quint8 type = SQLITE_NULL;

        /// Of a text that fits.
        static std::optional<Field> of_text(std::string_view text) {
            if (text.size() > sizeof bytes) return std::nullopt;
            Field field{.size = static_cast<quint8>(text.size()), .type = SQLITE_TEXT};
            std::memcpy(field.bytes, text.data(), text.size());
            return field;
        }
        bool operator==(const Field& other) const { return std::memcmp(this, &other, sizeof other) == 0; }
    };
    static_assert(sizeof(Field) == 16);

    /// Of the live records of a stored table. A group's hash is KeyIndex::hash_of its key.
    KeyGroups(const Records& records, std::vector<int> key_columns, std::vector<int> columns);

    /// What a row costs, besides its longer texts.
    static qint64 row_bytes(qint64 columns) { return sizeof(quint32) + sizeof(int) + columns * sizeof(Field); }

    /// Whether it was made for these key columns and holds these columns, sorted.
    bool covers(const std::vector<int>& key_columns, const std::vector<int>& columns) const;
    /// Where a column's fields are among those held, or -1.
    int place_of(int column) const { return column < std::ssize(places_) ? places_[column] : -1; }

    /// The rows, first and past the last, of the key whose hash this is: those of another key of the same hash
    /// among them.
    std::pair<qint64, qint64> rows_of(quint32 hash) const;
    int number(qint64 row) const { return numbers_[row]; }
    /// A row's fields, in the order of the columns held.
    const Field* fields_of(qint64 row) const { return fields_.data() + row * std::ssize(columns_); }
    Cell cell(qint64 row, int place) const { return cell(fields_of(row)[place]); }
    Cell cell(const Field& field) const;
    /// A field of the copy as the result of a column: the copy stays put while the query runs.
    void give(sqlite3_context* context, const Field& field) const;
    std::size_t bytes() const override {
        return hashes_.size() * sizeof(quint32) + numbers_.size() * sizeof(int) + fields_.size() * sizeof(Field) +
               far_texts_.size();
    }
    /// Asks for a row's fields ahead of reading them, where there is such a row. Inlined always: GCC takes a call of
    /// a function that only prefetches for one without effect, and drops it.
    [[gnu::always_inline]] void prefetch(qint64 row) const {
        if (row >= std::ssize(numbers_)) return;
        // A row's fields may begin in one cache line and end in the next.
        const auto* first = reinterpret_cast<const char*>(fields_of(row));
        __builtin_prefetch(first);
        __builtin_prefetch(first + columns_.size() * sizeof(Field) - 1);
    }

private:
    struct Part;
    class Copier;

    /// Orders the rows from `first` to before `past` by their hashes, those of one hash as they were.
    void sort_run(qint64 first, qint64 past);
    /// A field's two words, as they lie in memory: the eight bytes of a number or a text's first, then the rest of
    /// its bytes, its size and its type.
    using Words = std::array<quint64, 2>;
    static Words words_of(const Cell& cell, std::string& far_texts);

    std::vector<int> key_columns_;
    std::vector<int> columns_;
    std::vector<int> places_;
    std::vector<quint32, Unfilled<quint32>> hashes_;
    std::vector<int, Unfilled<int>> numbers_;
    /// Row by row, each row's in the order of `columns_`.
    std::vector<Field, Unfilled<Field>> fields_;
    std::string far_texts_;
};

// Read for the cursor's comparisons that take a cell.
inline Cell KeyGroups::cell(const Field& field) const {
    switch (field.type) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT: {
            Cell cell{field.type};
            std::memcpy(field.type == SQLITE_INTEGER ? static_cast<void*>(&cell.whole) : &cell.fraction, field.bytes,
                        8);
            return cell;
        }
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            if (field.size != Field::far)
                return {.type = field.type, .bytes = {field.bytes, field.size}, .lasting = true};
            quint32 place_and_size[2];
            std::memcpy(place_and_size, field.bytes, sizeof place_and_size);
            return {.type = field.type,
                    .bytes = std::string_view(far_texts_).substr(place_and_size[0], place_and_size[1]),
                    .lasting = true};
        }
        default: return {};
    }
}

// Read for each field that SQLite asks of a row.
inline void KeyGroups::give(sqlite3_context* context, const Field& field) const {
    switch (field.type) {
        case SQLITE_INTEGER: {
            qint64 whole = 0;
            std::memcpy(&whole, field.bytes, sizeof whole);
            return sqlite3_result_int64(context, whole);
        }
        case SQLITE_FLOAT: {
            double fraction = 0;
            std::memcpy(&fraction, field.bytes, sizeof fraction);
            return sqlite3_result_double(context, fraction);
        }
        case SQLITE_TEXT:
            if (field.size != Field::far) return sqlite3_result_text(context, field.bytes, field.size, SQLITE_STATIC);
            [[fallthrough]];
        case SQLITE_BLOB: {
            const Cell far = cell(field);
            const auto size = static_cast<int>(far.bytes.size());
            if (field.type == SQLITE_TEXT) return sqlite3_result_text(context, far.bytes.data(), size, SQLITE_STATIC);
            return sqlite3_result_blob(context, far.bytes.data(), size, SQLITE_STATIC);
        }
        default: return sqlite3_result_null(context);
    }
}

}  // namespace kriostor
