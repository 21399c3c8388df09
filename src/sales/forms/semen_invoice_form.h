/*
 * Declares the semen invoice window, a day invoice form that overrides how an invoice is opened
 * from a hand-over, recomputed, stored and followed up after the commit.
 */
#pragma once

#include "sales/forms/day_invoice_form.h"

namespace kriostor {

/// The window of the semen invoice.
class NaklsForm : public DayInvoiceForm {
public:
    explicit NaklsForm(Desktop& desktop);

private:
    Item totals();
    Items tools();
    void preview_orders();

    void serve(const HandOver& from) override;
    bool recompute(Transaction& change, Row& invoice) override;
    void store(Transaction& change, Row& invoice) override;
    void committed() override;

    Options naklsx_;
};

}  // namespace kriostor
