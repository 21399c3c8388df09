#pragma once

#include "sales/forms/day_invoice_form.h"
#include "sales/tax_invoice.h"

namespace kriostor {

/// The window of the tax invoice. A new one can only come from a hand-over.
class PNaklForm : public DayInvoiceForm {
public:
    explicit PNaklForm(Desktop& desktop);

private:
    Item terms();
    /// A box with the buttons that take its default from PNAKLX and that make its text the default.
    Item with_default(const QString& label, const TextField& own, const TextField& usual);
    Item totals();
    Item printing();
    std::optional<Report> report();

    void serve(const HandOver& from) override;
    bool recompute(Transaction& change, Row& invoice) override;
    void store(Transaction& change, Row& invoice) override;
    void date_entered() override;
    void date_left() override;

    Options pnaklx_;
    TaxPrinting printing_;
};

}  // namespace kriostor
