/*
 * Declares the invoice window, which adds customer, contract, numbering and transport to the
 * shared vet document form.
 */
#pragma once

#include "directories/forms/customer_panels.h"
#include "directories/forms/point_box.h"
#include "foundation/command_ids.h"
#include "vet/forms/vet_document_form.h"

namespace kriostor {

/// The window of the vet-goods invoice.
class VetForm : public VetDocumentForm {
public:
    explicit VetForm(Desktop& desktop);

    HandOver hand_over() const { return {HandOver::f_vet, record[NAKLV.pkt], record[NAKLV.dat]}; }

private:
    Item head();
    Item totals();
    Items tools();
    CheckBox& numbering_box(const QString& caption, const FlagField& own, const FlagField& other);

    void date_left();
    void point_taken();
    void reprice();

    // Makes the line dialog price for this invoice's point and date.
    std::pair<QString, QDate> priced_for() const override { return {record[NAKLV.pkt], record[NAKLV.dat]}; }
    void rozr() override;
    // Forgets the number drawn in an earlier edit, so that write cannot mistake it for a new one.
    void edit_started() override { drawn_number_.reset(); }
    void activated() override;
    void write(Transaction& change) override;

    Options vetx_;
    PointBox point_;
    ContractBox contract_;
    std::optional<QString> drawn_number_;
};

}  // namespace kriostor
