#pragma once

#include "directories/place.h"
#include "foundation/forms/form.h"
#include "settlements/receipts.h"

namespace kriostor {

/// The window of the opening balances of one kind of debt. A farm is chosen through one of its points.
class OstForm : public DocumentForm {
public:
    OstForm(Desktop& desktop, Debt debt);

private:
    Item customer();
    Place place() const { return place_of_farm(tables, record[OB.gosp]); }
    /// Another row of the ledger that holds this farm.
    Row rival(const QString& gosp) const;

    void point_left();
    void pick_point();
    void take_farm_of(const QString& pkt);
    void show_point();
    void search();

    void record_shown() override { show_point(); }
    void write(Transaction& change) override;

    QString pkt_;
    Box& ost_;
};

}  // namespace kriostor
