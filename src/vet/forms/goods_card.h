#pragma once

#include "directories/forms/price_list.h"

namespace kriostor {

/// The directory of vet goods: one good at a time, with its prices. It never writes the stock.
class MatForm : public DocumentForm {
public:
    /// Opens on the good `pcMAT`, or without one on the last.
    explicit MatForm(Desktop& desktop, const QString& pcMAT = {});

private:
    void record_shown() override { prices_.load(); }
    bool may_remove() override;
    void write(Transaction& change) override;
    void erase(Transaction& change, const Row& good) override;

    PriceList prices_;
};

/// Shows the directory modally, starting at a good; gives the code of the one shown last.
QString browse_goods(Desktop& desktop, const QString& pcMAT);

}  // namespace kriostor
