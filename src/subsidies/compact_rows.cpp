/*
 * Packs a table by giving each column a list of its distinct values and each cell the number of
 * its value in that list. The numbers stand row after row in one flat vector, so the column count
 * is the step from one row to the next. rows() walks the same vector to build the table again, in
 * the same order of rows and columns.
 */
#include "subsidies/compact_rows.h"

#include <unordered_map>

#include "platform/store/sorting.h"

namespace kriostor {
namespace {

/// Of one kind, and exactly equal: a row given back must read as it did.
struct Same {
    bool operator()(const Value& a, const Value& b) const {
        return a.kind() == b.kind() && (a.kind() == Value::Kind::text ? a.text() == b.text() : a == b);
    }
};

/// Agrees with Same, so a text is hashed as it stands.
struct ExactHash {
    size_t operator()(const Value& value) const {
        return value.kind() == Value::Kind::text ? qHash(value.text()) : ValueHash()(value);
    }
};

}  // namespace

CompactRows::CompactRows(WorkTable&& rows)
    : name_(rows.name()), columns_(rows.structure().columns()), values_(columns_.size()) {
    const std::size_t width = columns_.size();
    // Needed only while packing; reading back goes by index and needs no maps.
    std::vector<std::unordered_map<Value, quint32, ExactHash, Same>> numbered(width);
    numbers_.reserve(rows.rows.size() * width);
    for (Row& row : rows) {
        for (std::size_t column = 0; column < width; ++column) {
            Value value = row[columns_[column].name];
            std::vector<Value>& distinct = values_[column];
            // Neighbours mostly share a farm and a bull.
            if (numbers_.size() >= width) {
                const quint32 above = numbers_[numbers_.size() - width];
                // The cell above in the same column is tried first, which spares a hash lookup for
                // a repeated value.
                if (Same()(distinct[above], value)) {
                    numbers_.push_back(above);
                    continue;
                }
            }
            // The next free number is the size of `distinct`, so a number is also an index there.
            // A, A, B, A gives the values A, B and the numbers 0, 0, 1, 0.
            const auto [known, is_new] = numbered[column].try_emplace(value, static_cast<quint32>(distinct.size()));
            if (is_new) distinct.push_back(std::move(value));
            numbers_.push_back(known->second);
        }
        // Frees the row's values as soon as they are numbered.
        row = Row();
    }
    rows.rows.clear();
    rows.rows.shrink_to_fit();
}

int CompactRows::size() const {
    // A table without columns has no numbers, and this keeps it from dividing by zero.
    return columns_.empty() ? 0 : static_cast<int>(numbers_.size() / columns_.size());
}

WorkTable CompactRows::rows() const {
    WorkTable table(name_, columns_);
    table.rows.reserve(size());
    // Without columns the step would be 0, but `numbers_` is then empty and the loop never starts.
    for (std::size_t first = 0; first < numbers_.size(); first += columns_.size()) {
        Row& row = table.append();
        for (std::size_t column = 0; column < columns_.size(); ++column)
            row.set(columns_[column].name, values_[column][numbers_[first + column]]);
    }
    return table;
}

}  // namespace kriostor
