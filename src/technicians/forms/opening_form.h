#pragma once

#include "technicians/forms/technician_form.h"

namespace kriostor {

/// The window of what a technician held on 1 January. The talons are written at once, outside the edit.
class OstdozForm : public TechnicianForm {
public:
    /// `ostdoz07`, for the years up to 2007, shows only the vet goods that are in MAT.
    enum Variant { ostdoz, ostdoz07 };
    OstdozForm(Desktop& desktop, Variant variant);

private:
    Item talon_panel();
    void read_talons(const QString& gosp);
    void find_technician();

    void technician_taken() override;
    WorkTable load_lines() override;
    bool may_save() override;
    void write(Transaction& change) override;

    const Variant variant_;
    std::vector<Row> hidden_lines_;
    std::vector<Row> talons_;
};

}  // namespace kriostor
