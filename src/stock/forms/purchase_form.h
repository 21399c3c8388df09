#pragma once

#include "directories/forms/bull_box.h"
#include "directories/forms/point_box.h"
#include "stock/act_number.h"
#include "stock/dose_stock.h"
#include "stock/purchase.h"

namespace kriostor {

/// Asks for a month and previews its purchases from the sellers of a branch.
void preview_post_gsp(Desktop& desktop, const TreeFilter& filter);

/// The window of the purchases, with the controls of their lists.
class PostForm : public DocumentForm {
public:
    explicit PostForm(Desktop& desktop);

private:
    Item head();
    Item doses();
    Item lists();
    Items tools();
    Button& partner_button();

    void date_entered();
    void bull_refresh();
    void doses_left();
    Report report(Output way);

    void record_shown() override;
    void edit_started() override { number_ = {}; }
    void write(Transaction& change) override;
    void erase(Transaction& change, const Row& row) override { remove_with_stock(change, row, Flow::in); }

    Options postx_;
    PointBox point_;
    BullBox bull_;
    ActNumber number_;

    int year_;
    int month_;
    bool whole_year_ = false;
    int year_order_ = 1;              ///< 1 by months, 2 by bulls
    std::pair<int, QDate> followed_;  ///< the record number and date that the year and month were last taken from
};

}  // namespace kriostor
