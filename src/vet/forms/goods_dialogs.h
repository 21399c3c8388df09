#pragma once

#include "foundation/forms/picker.h"
#include "vet/goods.h"

namespace kriostor {

/// The chooser of a vet good; its row is of MAT.
class VMat : public Picker {
public:
    explicit VMat(Desktop& desktop);

private:
    std::vector<Row> matching() override { return goods_matching(tables, fragment); }
    void open_directory();
};

/// Takes lines of vet goods, one after another, until it is cancelled. A code that is no good's opens the chooser.
class VNakld : public Form {
public:
    struct Setup {
        /// Gets each line: a row with `mat`, `matname`, `sht`, `kol`, `cena` and `vsum`.
        std::function<void(const Row& line)> add;
        QString pcPKT_RF;  ///< the point to price for; without one, the standard policy
        QDate pdDAT_RF;    ///< the day to price for; without one, today
        /// False for a document that only counts goods: there is no price and no amount.
        bool priced = true;
        QString caption = "Ввод веттоварів в накладну / рахунок";
    };
    VNakld(Desktop& desktop, Setup setup);

private:
    bool take_good();
    void add_line();

    Setup setup_;
    const Row blank_;
    Box& code_;
};

}  // namespace kriostor
