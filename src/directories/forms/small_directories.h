#pragma once

#include "foundation/forms/directory_list.h"

namespace kriostor {

/// The price policies.
class HoldForm : public DirectoryList {
public:
    explicit HoldForm(Desktop& desktop);

private:
    Row edit(const Row& row) override;
    bool may_remove(const Value& code) override;
    void removed() override;
};

/// What a receipt consists of, and what it pays for, with the dialogs `np_d0` and `pr_d0`. Both can be open at once.
class ReceiptCodesForm : public DirectoryList {
public:
    enum Kind { np_d, pr_d };
    ReceiptCodesForm(Desktop& desktop, Kind kind);

private:
    Row edit(const Row& row) override;

    Kind kind_;
};

}  // namespace kriostor
