#pragma once

#include "directories/forms/point_box.h"
#include "settlements/receipts.h"

namespace kriostor {

/// The window of the receipts that repay one kind of debt.
class NpForm : public DocumentForm {
public:
    NpForm(Desktop& desktop, Debt debt);

private:
    Item head();
    /// A code box with the list of its directory and the button that makes the code the default.
    Item coded(const TextField& code, const TableDef& directory);
    Item linked_invoices();

    void fill_defaults();
    void choose_invoices();
    void unlink_invoice();
    void sort_links();

    void record_shown() override;
    bool may_save() override;
    void write(Transaction& change) override { save_receipt(change, session, record, allocations_); }
    void erase(Transaction& change, const Row& receipt) override { delete_receipt(change, receipt); }

    Options nadpx_;
    Buffer allocations_;
    bool point_refused_ = false;  ///< the code last typed was no point's, and none has been taken since
    PointBox point_;
    Grid& links_;
};

/// How much of a receipt goes to each of its farm's invoices for payment. It changes only `offer`.
class VRfakt : public Form {
public:
    VRfakt(Desktop& desktop, WorkTable& offer, const QString& farm_name, Decimal received);
};

}  // namespace kriostor
