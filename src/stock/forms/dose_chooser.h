#pragma once

#include "foundation/forms/form.h"
#include "stock/dose_choice.h"

namespace kriostor {

struct DoseChoice {
    QString pcFAS;  ///< the packaging
    int doses;
};

/// How many doses of which packaging a document takes from one bull. It writes nothing.
class VDoz : public Form {
public:
    /// `bull` is any row with `bull`, `nom` and `klich`; for `held` see available_doses.
    VDoz(Desktop& desktop, const Row& bull, const Row& held = {}, DoseLimit limit = DoseLimit::stock);

    /// Nothing when the user cancels or chooses no doses.
    std::optional<DoseChoice> ask();

private:
    bool choice_left(Row& chosen);

    DoseLimit limit_;
    WorkTable doses_;
};

/// Lets the user choose the doses and packaging of an order or a cull; the stock moves when it is saved. `before` is
/// the document before its bull was taken: doses chosen for one bull cannot stay under another, so without a new
/// choice the document goes back to that.
bool choose_doses(Desktop& desktop, Row& document, const Row& before);

}  // namespace kriostor
