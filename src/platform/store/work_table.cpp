/*
 * Keeps a table whose rows share one format block with a blank prototype row. Each appended row
 * starts as a copy of that blank, which gives it the table's shape. Renaming and widening build a
 * second table with a block of its own, then bring the rows over to it.
 */
#include "platform/store/work_table.h"

#include "platform/store/dbf/format.h"

namespace kriostor {

WorkTable::WorkTable(QString name, std::vector<Column> columns)
    : blank_(std::make_shared<dbf::Format>(Structure(std::move(name), std::move(columns)))) {}

WorkTable::WorkTable(const TableDef& definition) : WorkTable(definition.name, definition.columns()) {}

const QString& WorkTable::name() const {
    return structure().table_name();
}

void WorkTable::rename(QString name) {
    const Row old_blank = std::exchange(blank_, WorkTable(std::move(name), structure().columns()).blank_);
    for (Row& row : rows) {
        // `rows` is public and may hold rows of another block; those keep their own format.
        if (row.block_ == old_blank.block_) row.block_ = blank_.block_;
    }
}

const Structure& WorkTable::structure() const {
    return blank_.structure();
}

void WorkTable::add_column(const Column& column) {
    add_columns({column});
}

void WorkTable::add_columns(const std::vector<Column>& added) {
    std::vector<Column> columns = structure().columns();
    bool all_new = true;
    for (const Column& column : added) {
        if (const auto existing = std::ranges::find(columns, column.name, &Column::name); existing != columns.end()) {
            *existing = column;
            // A column of a known name is replaced in place. Old values may not suit the new
            // definition, so every row is then copied field by field.
            all_new = false;
        } else {
            columns.push_back(column);
        }
    }
    const size_t count = columns.size() - structure().columns().size();
    WorkTable wider(name(), std::move(columns));
    wider.rows.reserve(rows.size());
    for (Row& row : rows) {
        if (!all_new || row.block_ != blank_.block_) {
            wider.append_copy(row);
            continue;
        }
        // The values stay where they are, so the table is never held twice.
        row.block_ = wider.blank_.block_;
        // A row without values stays so. The others grow at the end, where the new columns were
        // pushed.
        if (!row.values_.empty()) {
            row.values_.reserve(row.values_.size() + count);
            row.values_.resize(row.values_.size() + count);
        }
        wider.rows.push_back(std::move(row));
    }
    *this = std::move(wider);
}

Row& WorkTable::append(const FieldValues& values) {
    // Filled before it joins `rows`, so a `set` that throws leaves the table unchanged.
    Row row = blank_;
    for (const auto& [name, value] : values) row.set(name, value);
    return rows.emplace_back(std::move(row));
}

Row& WorkTable::append_copy(const Row& row) {
    // `row` may itself be in `rows`: it is read before emplace_back can move the elements.
    Row copy = blank_;
    copy.copy_from(row);
    return rows.emplace_back(std::move(copy));
}

}  // namespace kriostor
