#pragma once

#include "directories/forms/point_box.h"
#include "directories/forms/price_list.h"

namespace kriostor {

/// The bulls directory. For working years up to 2005 it is the reduced card `BULL_OY`, with one typed price.
class BullForm : public DocumentForm {
public:
    explicit BullForm(Desktop& desktop);

private:
    Item names();
    Item breeding();
    Item papers();
    Item subsidy();
    Item codes_and_treatments();
    Items tools();
    /// `words` name the field in the message that Save gives while it is empty.
    Control& required(Control& control, const TextField& field, const QString& words);

    void record_shown() override { prices_.load(); }
    void edit_started() override;
    bool may_save() override;
    bool may_remove() override;
    void write(Transaction& change) override;
    void erase(Transaction& change, const Row& row) override;
    void search();

    struct Requirement {
        Control* control;
        TextField field;
        QString words;
    };

    const bool reduced_;
    std::vector<Requirement> requirements_;
    PriceList prices_;
    PointBox seller_;
};

}  // namespace kriostor
