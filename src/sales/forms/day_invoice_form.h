#pragma once

#include "directories/forms/customer_panels.h"
#include "directories/forms/point_box.h"
#include "foundation/command_ids.h"
#include "sales/day_sales.h"

namespace kriostor {

/// What an empty date becomes: that of the document shown before, or today.
QDate dat0(const DocumentForm& form);

/// What the windows of the semen, the consolidated and the tax invoice share. Each is a header over the documents of
/// one customer and day, is opened from one of them, and is recomputed and stored whenever it is printed.
class DayInvoiceForm : public DocumentForm {
public:
    /// Shows or starts the invoice for a document: at once, or at the first activation after an open edit has ended.
    void hand_over(const HandOver& from);

protected:
    DayInvoiceForm(Desktop& desktop, const QString& caption, const TableRef& invoices, const Numbering& numbering,
                   const QString& previous_tip = {});

    /// Where Add and Edit start.
    Box& date_box();
    Box& number_box();
    /// The two spinners "Екземпляри" over `s1` and `s2`, which push one another.
    Item copy_range(const Options& options);
    Spin& least_rows_field(const Options& options, int most);

    /// Starts a new invoice, which the user is to save. `more` are further fields.
    void start_for(const HandOver& from, const FieldValues& more = {});
    /// Recomputes the invoice and, unless it is being edited, stores it. No row when the user has been told that there
    /// are no documents.
    Row rz();
    /// Unless it has one.
    void give_number();

    virtual void serve(const HandOver& from) = 0;
    /// False when there are no documents.
    virtual bool recompute(Transaction& change, Row& invoice) = 0;
    /// An invoice without a total is not kept.
    virtual void store(Transaction& change, Row& invoice);
    virtual void date_entered();
    virtual void date_left();
    virtual void point_taken() { date_left(); }

    void activated() override;
    void edit_started() override { drawn_.clear(); }
    void write(Transaction& change) override;

    PointBox point;
    ContractBox contract;

private:
    void serve_pending();
    void settle_number();

    const Numbering& numbering_;
    QString drawn_;  ///< the number that this edit has drawn
    std::optional<HandOver> pending_;
};

}  // namespace kriostor
