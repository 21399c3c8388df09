#pragma once

#include "foundation/forms/lines_form.h"
#include "vet/vet_stock.h"

namespace kriostor {

/// What the windows of the invoice, the purchase and the write-off share: lines of goods that move the stock.
class VetDocumentForm : public LinesForm {
protected:
    enum class Money { shown, hidden };
    VetDocumentForm(Desktop& desktop, const QString& caption, const VetDocument& own_kind, Money money);

    /// Where Add and Edit start. An empty one takes the date of the document shown before, and then `entered` runs.
    Box& date_box(Action entered = {});
    Button& new_lines_button();
    /// Opens the line dialog, and then goes to the quantities.
    void enter_lines();
    /// Goes to the quantities, by way of the line dialog while there are no lines.
    void go_to_lines();

    /// The point and the day that the line dialog prices for.
    virtual std::pair<QString, QDate> priced_for() const { return {}; }

    WorkTable load_lines() override { return vet_lines(tables, kind, record); }
    void write(Transaction& change) override { save_vet_document(change, document, record, lines); }
    void erase(Transaction& change, const Row& header) override { delete_vet_document(change, document, header); }

    const VetDocument document;
    Grid& grdNAKL;

private:
    std::vector<GridColumn> columns(Money money);
};

}  // namespace kriostor
