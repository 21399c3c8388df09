#pragma once

#include "directories/forms/bull_box.h"
#include "stock/act_number.h"
#include "stock/culling.h"
#include "stock/dose_stock.h"

namespace kriostor {

/// The window of the culls, with the controls of their act.
class BrakForm : public DocumentForm {
public:
    explicit BrakForm(Desktop& desktop);

private:
    Item head();
    Item doses();
    Item act_period();
    Item act_signing();
    Items tools();

    void date_entered();
    void pick_doses(const Row& before);
    void month_changed();
    void period_switched();
    /// Only this enterprise has the second commission and writes of disposal.
    bool is_dkvp() const { return session.settings.psname.trimmed() == "ДКВП"; }
    std::optional<Report> report(Output way, bool certified);

    void edit_started() override { number_ = {}; }
    void write(Transaction& change) override;
    void erase(Transaction& change, const Row& row) override { remove_with_stock(change, row, Flow::out); }

    Options brakx_;
    BullBox bull_;
    ActNumber number_;

    int month_;
    int year_;
    bool by_period_ = false;
    QDate from_;
    QDate to_;  ///< the last day, not the day after
    QDate pddat_akt_;
    Spin& month_box_;
    Box& from_box_;
};

}  // namespace kriostor
