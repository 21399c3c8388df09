#pragma once

// A document that is a header row with lines in a second table. The lines are edited in a copy, and the header and
// the copy are stored by one Transaction.

#include "platform/store/transaction.h"

namespace kriostor {

struct LinedDocument {
    /// Where a new header gets its key. A drawn key is drawn by the save, so no two PCs can get the same.
    enum class Keys {
        smallest_live,  ///< a deleted document's key is free again
        smallest_ever,  ///< a deleted document keeps its key
        given,          ///< the header comes with it, as with a farm's code
    };

    TableDef header;
    TableDef lines;
    TextField key;  ///< has one name in both tables; a given key may be stored as a number
    Keys keys = Keys::smallest_live;
};

/// What an edit copy has besides the columns of its table.
struct LineCopyFields {
    WholeField rec{"rec", 9};    ///< the stored line that it came from; 0 for a new one
    FlagField marked{"marked"};  ///< marked for deletion
};
inline constexpr LineCopyFields LINE_COPY;

/// The lines that are stored under the header's stored key; none for a new header.
std::vector<Row> stored_lines(Tables& tables, const LinedDocument& kind, const Row& header);
/// The edit copy, named "c" + the table's name, in stored order. `more` are columns to show, which start empty.
WorkTable copy_of_lines(Tables& tables, const LinedDocument& kind, const Row& header,
                        const std::vector<Column>& more = {});
/// Those that are not marked for deletion.
std::vector<Row> live_lines(const WorkTable& copy);
/// Numbers the rows from 1.
void number_lines(WorkTable& copy, FieldName number);

/// Saves the header, and makes the live lines of the copy its only stored lines.
void save_with_lines(Transaction& change, const LinedDocument& kind, Row& header, const WorkTable& copy);
/// Deletes a stored header with its lines, and with any stray line that has no key. Returns the lines deleted.
std::vector<Row> remove_with_lines(Transaction& change, const LinedDocument& kind, const Row& header);

}  // namespace kriostor
