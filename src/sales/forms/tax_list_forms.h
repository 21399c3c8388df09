#pragma once

#include "directories/forms/point_box.h"
#include "sales/tax_lists.h"

namespace kriostor {

/// The sales that lack a tax invoice. The list is renewed whenever the window comes to the front.
class PZeroForm : public DocumentForm {
public:
    explicit PZeroForm(Desktop& desktop);

private:
    void activated() override;
    void record_shown() override;

    PointBox point_;
    int line_ = 0;  ///< the place of the row shown, from 1
};

/// Asks what the register is to cover.
class VSpvet : public Form {
public:
    explicit VSpvet(Desktop& desktop);

    TaxKind pvs = TaxKind::combined;
};

/// The register of tax invoices, for a month and a kind that it asks for.
void r_vet(Desktop& desktop);

}  // namespace kriostor
