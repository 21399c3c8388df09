#include "platform/store/row_access.h"

namespace kriostor {

Row RowAccess::standing(Row row) {
    while (row.save_was_dropped()) row = row.before_saving();
    return row;
}

void RowAccess::remember(Row& saved, Row before, std::shared_ptr<const Outcome> outcome) {
    // Saves that stand or fall together count as one, so a row that is saved over and over drags no chain along.
    if (const auto last = before.saving_) {
        const Outcome& deciding = last->outcome->deciding();
        const auto& earlier = last->before.saving_;
        if (deciding.state == Outcome::State::committed) {
            before.saving_.reset();
        } else if (earlier && &earlier->outcome->deciding() == &deciding) {
            before.saving_ = std::make_shared<Row::Saving>(last->outcome, last->before.before_saving());
        }
    }
    saved.saving_ = std::make_shared<Row::Saving>(std::move(outcome), std::move(before));
}

}  // namespace kriostor
