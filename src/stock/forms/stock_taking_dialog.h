#pragma once

#include "stock/forms/commission_list.h"
#include "stock/stock_taking.h"

namespace kriostor {

/// Asks for the order, the date and the commission of a stock-taking.
class VibInv : public Form {
public:
    explicit VibInv(Desktop& desktop);

    std::optional<StockTaking> ask();

private:
    StockTaking act_;
    CommissionGrid members_;
};

}  // namespace kriostor
