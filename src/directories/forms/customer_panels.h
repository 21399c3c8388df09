#pragma once

// The parts of a sales document's window that show its customer's contract and power of attorney.

#include "foundation/forms/form.h"

namespace kriostor {

/// The frame "Доручення: " with the four fields of `record`, and the buttons that remember and forget them for the
/// farm and year. Entering an empty "Через" fills all four from what is remembered. `left` runs when the last field,
/// the date, is left.
Item attorney_panel(DocumentForm& form, Action left = {});

/// `dogt` and `dogd` of a form's `record`, and the way to a new contract.
class ContractBox {
public:
    explicit ContractBox(DocumentForm& form) : form_(form) {}

    /// The number and the date, read-only, and add_button().
    Item line();
    /// "Додати Договір": opens the contracts on a new one for the record's point.
    Button& add_button(const QString& caption = "Додати Договір");
    /// For the form's activated(): true once after the user has been to the contracts, if the edit is still open.
    bool is_back() { return std::exchange(plNEW_DOG_, false) && form_.editing(); }

private:
    DocumentForm& form_;
    bool plNEW_DOG_ = false;
};

}  // namespace kriostor
