#pragma once

#include "platform/store/dbf/format.h"
#include "platform/store/row.h"
#include "platform/store/table.h"

namespace kriostor {

class Snapshot;

/// How a transaction ended, for the rows that it saved.
struct Outcome {
    enum class State { open, committed, dropped };

    /// The transaction that has the last word: a committed one leaves it to the one around it.
    const Outcome& deciding() const { return state == State::committed && outer ? outer->deciding() : *this; }

    State state = State::open;
    std::shared_ptr<const Outcome> outer;
};

struct Row::Saving {
    std::shared_ptr<const Outcome> outcome;
    Row before;
};

/// The side of a Row that only the store sees.
class RowAccess {
public:
    static const dbf::Format& format(const Row& row) { return *row.block_->format; }
    static const char* record(const Row& row) { return row.record_; }
    static Row stored(std::shared_ptr<const dbf::Block> block, const char* record, int recno) {
        return {std::move(block), record, recno};
    }
    /// The records and hashes behind a table, for readers that go by record numbers and bytes alone.
    static const Snapshot& snapshot(const Table& table) { return *table.snapshot_; }

    /// The row with its dropped saves undone.
    static Row standing(Row row);
    /// Calls `visit(column, value)` for each field that differs from what was read.
    template <class Visit>
    static void for_changes(const Row& row, Visit visit) {
        for (int column = 0; column < std::ssize(row.values_); ++column) {
            if (row.is_set(column) && row.values_[column] != row.value_as_read(column))
                visit(column, row.values_[column]);
        }
    }
    /// Lets `saved` turn back into `before` should the transaction be dropped.
    static void remember(Row& saved, Row before, std::shared_ptr<const Outcome> outcome);
};

}  // namespace kriostor
