#pragma once

#include "directories/forms/bull_box.h"
#include "directories/forms/customer_panels.h"
#include "directories/forms/point_box.h"
#include "foundation/forms/lines_form.h"
#include "sales/payment_invoice.h"

namespace kriostor {

/// The window of the invoice for payment.
class RfForm : public LinesForm {
public:
    explicit RfForm(Desktop& desktop);

private:
    Item head();
    Item line_buttons();
    Item totals();
    Item terms();
    Items tools();

    void date_entered();
    void date_left();
    void bank_left();
    void pick_bank();
    void point_taken();
    void enter_semen();
    void enter_goods();
    void add_plain_line(const QString& namep, int kol, FieldName column);
    /// Shows a line that a dialog has added while it stays open.
    void line_added();

    WorkTable load_lines() override { return payment_lines(session, record); }
    void rozr() override { total_payment_invoice(session.settings, record, lines); }
    bool may_save() override;
    /// Throws when a line's quantity has more decimals than the stored table keeps.
    void require_quantities_fit();
    void write(Transaction& change) override { save_payment_invoice(change, session, record, lines); }
    void erase(Transaction& change, const Row& header) override { delete_payment_invoice(change, header); }
    void activated() override;
    void record_shown() override;

    Options rfx_;
    PointBox point_;
    ContractBox contract_;
    Grid& grdRF_;
    std::optional<int> opened_on_;  ///< the record number of the invoice shown first
};

/// Takes lines of semen, one after another, until it is cancelled. The stock neither limits them nor moves.
class VRvklad : public Form {
public:
    /// Prices are those of `priced_for`. `add` gets each line, with the fields of RVKLAD.
    VRvklad(Desktop& desktop, CustomerDay priced_for, std::function<void(const Row& line)> add);

private:
    void bull_taken();
    void total_line() { record.set(RVKLAD.sum, record[RVKLAD.kol] * record[RVKLAD.cena]); }
    void add_line();

    CustomerDay priced_for_;
    std::function<void(const Row&)> add_;
    const Row blank_;
    BullBox bull_;
    Box& cena_;
};

}  // namespace kriostor
