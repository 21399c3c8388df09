/*
 * Lets the user choose a vet good and type lines of goods for a document. VNakld checks the code
 * in its own record, falls back on the VMat chooser for an unknown one, and passes each finished
 * line to the callback in its Setup. It writes no table itself, so keeping the line is up to the
 * callback.
 */
#include "vet/forms/goods_dialogs.h"

#include "directories/prices.h"
#include "vet/forms/goods_card.h"

namespace kriostor {
namespace {

struct EnteredLineFields {
    TextField mat = MAT.mat;
    TextField matname = MAT.matname;
    TextField sht = MAT.sht;
    WholeField kol{"kol", 7};
    NumberField cena{"cena", 9, 3};
    NumberField vsum = NAKLD.vsum;
};
// The entry row belongs to no stored table; it borrows field definitions from MAT and NAKLD so
// that widths agree with them.
constexpr Declared<EnteredLineFields> ENTERED{"ENTERED", Home::nowhere};

}  // namespace

VMat::VMat(Desktop& desktop)
    : Picker(desktop, {.caption = "Вибір веттовару",
                       .label = "Фрагмент назви чи коду",
                       .tip = "Введіть частину назви веттовару",
                       .columns = {{"Назва", MAT.matname, 40}, {"Од. вим.", MAT.sht}, {"Код", MAT.mat}}}) {
    fill_sort_codes(tables);
    set_body({}, {button("Довідник", [this] { open_directory(); }).cancels()});
}

// The directory may end on a good that the typed fragment would not match, so the fragment is
// cleared and the list searched again before that good is selected.
void VMat::open_directory() {
    const QString shown_last = browse_goods(desktop, list.current()[MAT.mat]);
    fragment.clear();
    drop_typing();
    search();
    list.select(MAT.mat, shown_last);
}

// The caption is read for the base class before `setup` is moved into setup_, and bases are
// initialised first.
VNakld::VNakld(Desktop& desktop, Setup setup)
    : Form(desktop, setup.caption),
      setup_(std::move(setup)),
      blank_(WorkTable(ENTERED).blank_row()),
      code_(field("Код", ENTERED.mat)) {
    record = blank_;
    // A quantity of 12 at a price of 3.250 gives an amount of 39. The amount's own box runs this
    // too, so the amount stays the product of the two.
    const auto multiply = [this] { record.set(ENTERED.vsum, record[ENTERED.kol] * record[ENTERED.cena]); };
    Items figures = {field("Кількість", ENTERED.kol).on_leave(multiply)};
    if (setup_.priced) {
        figures.push_back(field("Ціна, грн", ENTERED.cena).on_leave(multiply));
        figures.push_back(field("Сума, грн", ENTERED.vsum).skip_tab().on_leave(multiply));
    }
    set_body(column({
        row({code_.code().check([this] { return take_good(); }), shown("Назва", ENTERED.matname).stretch(),
             shown("Од. виміру", ENTERED.sht)}),
        row(figures),
        choice_buttons([this] { add_line(); }),
    }));
}

// Returns false when the chooser gives no good, which keeps the user in the code box. Without
// `priced`, the price and the amount keep their blank values.
bool VNakld::take_good() {
    Row good = good_of(tables, record[ENTERED.mat]);
    if (!good) good = VMat(desktop).ask();
    record.set(ENTERED.mat, good[MAT.mat]).set(ENTERED.matname, good[MAT.matname]).set(ENTERED.sht, good[MAT.sht]);
    if (setup_.priced) {
        record.set(ENTERED.cena, cina_vet(tables, setup_.pcPKT_RF, good[MAT.mat], setup_.pdDAT_RF));
        record.set(ENTERED.vsum, record[ENTERED.kol] * record[ENTERED.cena]);
    }
    return static_cast<bool>(good);
}

// The code box cannot be left without a good, so there is one here.
void VNakld::add_line() {
    // The line is handed over before the record goes back to blank, ready for the next code.
    setup_.add(record);
    record = blank_;
    code_.focus();
}

}  // namespace kriostor
