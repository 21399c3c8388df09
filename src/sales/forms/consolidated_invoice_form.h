#pragma once

#include "sales/forms/day_invoice_form.h"

namespace kriostor {

/// The window of the consolidated invoice.
class VNaklForm : public DayInvoiceForm {
public:
    explicit VNaklForm(Desktop& desktop);

private:
    Item totals();
    std::optional<Report> report(Output way);
    /// Tells why the point cannot be taken, and drops the edit.
    void refuse_point(const QString& reason);

    void serve(const HandOver& from) override;
    bool recompute(Transaction& change, Row& invoice) override;
    void date_left() override;
    void point_taken() override;

    Options vnaklx_;
};

}  // namespace kriostor
