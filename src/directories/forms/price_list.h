#pragma once

#include "foundation/forms/form.h"

namespace kriostor {

/// "   1  Стандарт": every price policy, by code.
Choices policy_choices(Tables& tables);

/// Whose prices a list keeps.
struct PricedProduct {
    TableDef prices;
    TextField code;  ///< in the product's row and in those of its prices
    const char* dialog_caption;

    static const PricedProduct semen;      ///< CENA_BULL, through the dialog `CENAB`
    static const PricedProduct vet_goods;  ///< CENA_VET, through `CENAV`
};

/// `cina`: the dated prices of the product on a card, edited by Ins, "+" and Del, and saved or undone with the card.
///
/// The card makes buffer() its child, and calls load() from record_shown(), and claim() and erase() in its commits.
class PriceList {
public:
    /// `base_price` is the card's own price, which takes that of the list's first row whenever a price is entered.
    PriceList(FmBlank& card, Desktop& desktop, const PricedProduct& product, const Column& base_price);

    /// The list in its frame, with "Дт" and the base price below.
    Item panel();
    Buffer& buffer() { return prices_; }

    void load();
    /// Before the card is written, when its code is final: the prices entered become that code's.
    void claim(Transaction& change);
    /// The prices go with their product, or the next one to get its code would have them.
    void erase(Transaction& change, const Row& product) const;

private:
    void relist();
    void enter_price(std::optional<int> place);
    void remove_price();

    FmBlank& card_;
    Desktop& desktop_;
    const PricedProduct& product_;
    Column base_price_;
    Buffer prices_;
    std::vector<Row> listed_;
    bool dt_ = false;  ///< sort by date
    Grid& list_;
};

}  // namespace kriostor
