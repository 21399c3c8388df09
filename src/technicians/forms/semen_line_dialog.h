#pragma once

#include "directories/forms/bull_box.h"

namespace kriostor {

/// `v_tsob`, `v_ostdoz` and `v_spis`: takes lines of semen, one after another, until it is cancelled.
class SemenLineDialog : public Form {
public:
    /// `add` gets each line as add_semen_line() takes it. Only a report's lines have heads.
    SemenLineDialog(Desktop& desktop, bool with_heads, std::function<void(const Row&)> add);

private:
    void add_line();

    std::function<void(const Row&)> add_;
    const Row blank_;
    Options xtsob_;
    BullBox bull_;
};

}  // namespace kriostor
