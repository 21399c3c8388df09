#pragma once

#include "directories/forms/point_box.h"
#include "vet/forms/vet_document_form.h"
#include "vet/vet_movements.h"

namespace kriostor {

/// What the purchase and the write-off share: a typed number, and the printed list of a month.
class VetMovementForm : public VetDocumentForm {
protected:
    using VetDocumentForm::VetDocumentForm;

    /// The date and the number; a number that another document has is wiped.
    Item head(const QString& number_label);
    Items tools(const SearchList& search_list, Report (*month_list)(Tables&, const Period&));

    void write(Transaction& change) override { save_vet_movement(change, document, record, lines); }

private:
    int year_ = session.nyear;
    int month_ = session.zv_mis;
};

/// The window of the purchase of vet goods. Only one PC at a time can have it open.
class VetpForm : public VetMovementForm {
public:
    explicit VetpForm(Desktop& desktop);

private:
    void rozr() override { total_vet_purchase(session.settings, record, lines); }
    void closing() override;

    Hold sole_use_;
    PointBox point_;
};

/// The window of the write-off of vet goods.
class VetuForm : public VetMovementForm {
public:
    explicit VetuForm(Desktop& desktop);
};

}  // namespace kriostor
