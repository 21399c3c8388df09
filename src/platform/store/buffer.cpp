/*
 * Keeps an editable list of a table's rows next to a copy of them as read, and works out removals
 * and changes by comparing the two.
 */
#include "platform/store/buffer.h"

#include <QSet>

namespace kriostor {

// The rows are declared first in the class and so are filled before stored_ copies them.
Buffer::Buffer(const Table& table, const FieldValues& key)
    : rows(table.find_all(key)), fresh_(table.new_row(key)), stored_(rows) {}

Row& Buffer::add(const FieldValues& values) {
    Row row = fresh_;
    for (const auto& [name, value] : values) row.set(name, value);
    // The returned reference lasts only until the list next grows or loses an earlier row.
    return rows.emplace_back(std::move(row));
}

void Buffer::remove(int index) {
    if (index >= 0 && index < std::ssize(rows)) rows.erase(rows.begin() + index);
}

std::vector<Row> Buffer::removed() const {
    QSet<int> kept;
    for (const Row& row : rows) kept.insert(row.recno());
    std::vector<Row> removed;
    for (const Row& row : stored_) {
        // Rows are matched by record number, so their order in the list does not matter.
        if (!row.is_new() && !row.is_deleted() && !kept.contains(row.recno())) removed.push_back(row);
    }
    return removed;
}

std::vector<Row> Buffer::touched() const {
    std::vector<Row> touched = removed();
    for (const Row& row : rows) {
        if (!row.is_new() && row.is_changed()) touched.push_back(row);
    }
    return touched;
}

}  // namespace kriostor
