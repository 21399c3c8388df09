#pragma once

#include "platform/store/table.h"

namespace kriostor {

/// An edit copy of some rows of one table, such as a document's lines. Nothing reaches the table until
/// Transaction::save; dropping the buffer discards the changes.
class Buffer {
public:
    Buffer() = default;
    /// The rows of `table` that have this key.
    Buffer(const Table& table, const FieldValues& key);

    /// Appends a new row, which starts with the key's values.
    Row& add(const FieldValues& values = {});
    void remove(int index);
    /// The rows that are changed or removed and have a stored row: those to lock and compare before saving.
    std::vector<Row> touched() const;

    std::vector<Row> rows;

private:
    friend class Transaction;
    /// Found by comparing, so that a row erased from `rows` directly counts too.
    std::vector<Row> removed() const;

    Row fresh_;
    std::vector<Row> stored_;  ///< as last read or saved
};

}  // namespace kriostor
