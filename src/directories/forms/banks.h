#pragma once

#include "foundation/forms/picker.h"

namespace kriostor {

/// The enterprise's own bank accounts, one of which is the default.
class BankmForm : public DocumentForm {
public:
    explicit BankmForm(Desktop& desktop);

private:
    void edit_started() override;
    void write(Transaction& change) override;
    bool may_remove() override;
    bool is_default() const;

    Options rfx_;
};

/// The picker of a bank account; its row is of BANKM.
class VBankm : public Picker {
public:
    explicit VBankm(Desktop& desktop);

private:
    std::vector<Row> matching() override;
    void box_left() override;
    void open_directory();
};

}  // namespace kriostor
