#pragma once

// Registers of papers that belong to a farm, not to one of its points. No field of them is required.

#include "directories/forms/bull_box.h"
#include "directories/forms/point_box.h"

namespace kriostor {

class FarmPaperForm : public DocumentForm {
protected:
    FarmPaperForm(Desktop& desktop, const QString& caption, const TableDef& papers);

    PointBox point;
    Box* date = nullptr;  ///< takes the focus after the picker
};

/// Contracts with farms.
class DogForm : public FarmPaperForm {
public:
    explicit DogForm(Desktop& desktop);

    /// Starts a contract for the point's farm: at once, or at the first activation after an open edit has ended.
    void add_for(const QString& pkt);

private:
    void activated() override;

    std::optional<QString> pcPKT_NEW_DOG_;
};

/// Breeding certificates.
class SvidPForm : public FarmPaperForm {
public:
    explicit SvidPForm(Desktop& desktop);

private:
    BullBox bull_;
};

/// Veterinary certificates.
class SvidVForm : public FarmPaperForm {
public:
    explicit SvidVForm(Desktop& desktop);
};

}  // namespace kriostor
