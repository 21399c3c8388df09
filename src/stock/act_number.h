#pragma once

#include "foundation/numbering.h"
#include "platform/text/strings.h"
#include "schema/stock_tables.h"

namespace kriostor {

/// The `anom` of a cull or a purchase during one edit. A typed number stays as typed, since the rows of one act share
/// it; one that was drawn here must not collide with what another PC has saved meanwhile.
class ActNumber {
public:
    /// Gives a document without a number the next one of its year.
    void draw(const Table& documents, Row& document) {
        if (is_blank(document[BRAK.anom])) set_next(documents, document);
    }
    /// To be called inside the transaction that saves the document.
    void recheck(const Table& documents, Row& document) {
        if (drawn_ == document[BRAK.anom] && is_number_taken(documents, BRAK.anom, document))
            set_next(documents, document);
    }

private:
    void set_next(const Table& documents, Row& document) {
        drawn_ = right_aligned(next_of_year(documents, BRAK.anom, document), BRAK.anom.width);
        document.set(BRAK.anom, *drawn_);
    }

    std::optional<QString> drawn_;
};

}  // namespace kriostor
