#pragma once

#include "directories/farm.h"
#include "foundation/forms/directory_list.h"

namespace kriostor {

/// The card of a farm, stored or new, with its herd and assigned bulls; all are saved in one commit.
class GospForm : public EntryDialog {
public:
    GospForm(Desktop& desktop, const Row& farm);

private:
    Item head();
    Item main_page();
    Item marks();
    Item head_farm();
    Item herd_page();
    std::vector<GridColumn> herd_columns();
    std::vector<GridColumn> assignment_columns();

    void add_herd_row();
    void assign_bull();
    void pick_head_farm();
    QString head_point() const;

    void confirm();
    void give_code(Transaction& change) override;
    void write(Transaction& change) override;

    Herd herd_;
    int year_;
    bool only_year_ = false;
    bool breed_unlocked_ = false;
    Grid& cows_;
    Grid& assignments_;
};

}  // namespace kriostor
