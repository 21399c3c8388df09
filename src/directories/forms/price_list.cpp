/*
 * Lets the user edit the dated prices of one product inside its card. load() reads the product's
 * rows into a buffer, relist() derives the displayed rows from it through price_list(), and each
 * displayed row carries in CINA.place its index in the buffer, by which edits and removals find
 * their way back. Nothing here commits: claim() and erase() work in the transaction they are
 * handed.
 */
#include "directories/forms/price_list.h"

#include "directories/prices.h"
#include "platform/text/strings.h"
#include "schema/directories_tables.h"

namespace kriostor {
namespace {

// Works on a copy of the price in the form's own `record`. The caller takes the result from there
// after exec() has succeeded, so a cancelled dialog leaves the buffer as it was.
class PriceDialog : public Form {
public:
    PriceDialog(Desktop& desktop, const QString& caption, const Row& price, bool is_new) : Form(desktop, caption) {
        record = price;
        set_body(column({
            heading(is_new ? "Ввод нової ціни" : "Виправлення ціни"),
            field("Дата початку дії ціни", CENA_BULL.dat),
            field("Ціна", CENA_BULL.cena).width(10),
            drop_down("Цінова політика", CENA_BULL.hold, policy_choices(tables)).width(32),
            choice_buttons({}, "OK"),
        }));
    }

private:
    void escape() override { close_form(); }
    bool may_close() override { return false; }
};

}  // namespace

constexpr PricedProduct PricedProduct::semen{CENA_BULL, CENA_BULL.bull, "Ціна на спермопродукцію бугаїв-плідників"};
constexpr PricedProduct PricedProduct::vet_goods{CENA_VET, CENA_VET.mat, "Ціна на ветеринарні препарати"};

// The result is a function that reads HOLD each time it runs, so a policy added meanwhile appears
// in the next list. It holds `tables` by reference and must not outlive it.
Choices policy_choices(Tables& tables) {
    return [&tables] {
        std::vector<Row> policies = tables[HOLD].rows();
        sort_rows(policies, {HOLD.hold});
        std::vector<Choice> choices;
        for (const Row& policy : policies) {
            choices.push_back({policy[HOLD.hold], right_aligned(policy[HOLD.hold], 4) + "  " + policy[HOLD.holdname]});
        }
        return choices;
    };
}

// `product` is kept by reference and has to live as long as the list, as the two static products
// do. The grid is bound to `listed_`, which is declared before `list_` and so exists by then.
PriceList::PriceList(FmBlank& card, Desktop& desktop, const PricedProduct& product, const Column& base_price)
    : card_(card),
      desktop_(desktop),
      product_(product),
      base_price_(base_price),
      list_(card.grid(listed_, {{"Код", CINA.hold, 3},
                                {"Цінова політика", CINA.holdname, 14},
                                {"Дата", CINA.dat},
                                {"Ціна, грн", CINA.cena}})) {
    list_.lines(4)
        .tip("INS - ввод нової ціни; + - виправлення; DEL - вилучення")
        .list_actions({
            .add = [this] { enter_price({}); },
            .edit = [this] { enter_price(list_.current()[CINA.place]); },
            .remove = [this] { remove_price(); },
        });
}

Item PriceList::panel() {
    CheckBox& by_date = card_.check_box("Дт", dt_).tip("Сотрувати за датою").when(When::browsing);
    return group("Ціни на продукцію залежно від виду цінової політики",
                 {list_, row({by_date.on_change([this] { relist(); }), spring(),
                              card_.shown("Ціна, грн", base_price_).bold()})});
}

void PriceList::load() {
    prices_ = Buffer(desktop_.tables()[product_.prices], {{product_.code, card_.record[product_.code]}});
    // A new card starts without prices, even if rows are stored under the code its record holds at
    // this moment.
    if (card_.record.is_new()) prices_.rows.clear();
    relist();
    list_.select(0);
}

void PriceList::claim(Transaction& change) {
    // Rows still stored under the code a new card has received would otherwise join its prices. An
    // existing card's rows are already in the buffer and must stay.
    if (card_.record.is_new()) erase(change, card_.record);
    for (Row& price : prices_.rows) price.set(product_.code, card_.record[product_.code]);
}

void PriceList::erase(Transaction& change, const Row& product) const {
    change.remove_all(product_.prices, {{product_.code, product[product_.code]}});
}

void PriceList::relist() {
    listed_ = price_list(desktop_.tables(), prices_.rows, dt_).rows;
}

void PriceList::enter_price(std::optional<int> place) {
    if (!card_.editing()) return;
    const Row price =
        place ? prices_.rows[*place] : desktop_.tables()[product_.prices].new_row({{CINA.hold, standard_policy}});
    PriceDialog dialog(desktop_, product_.dialog_caption, price, !place);
    if (!dialog.exec()) return;
    (place ? prices_.rows[*place] : prices_.add()) = dialog.record;
    // Back to the order by policy, so that the base price below comes from the first policy's
    // latest price. Sorted by date, the first row could belong to another policy.
    dt_ = false;
    relist();
    // A new price was added at the end of the buffer: with 3 rows there now, its place is 2.
    list_.select(CINA.place, place.value_or(static_cast<int>(prices_.rows.size()) - 1));
    // The list can be empty although a price was just entered, since price_list() leaves out
    // prices whose policy is not in HOLD.
    if (!listed_.empty()) card_.record.set(base_price_, listed_.front()[CINA.cena]);
}

void PriceList::remove_price() {
    if (!desktop_.dialogs().confirm("Витерти дані про ціну?")) return;
    prices_.remove(list_.current()[CINA.place]);
    // The places shown were counted before the removal, so they have to be derived anew before the
    // next edit. The card's base price stays as it is.
    relist();
}

}  // namespace kriostor
