/*
 * Supplies the common parts of the vet document windows: the grid of lines, the date box and the
 * way into the line dialog. Lines from the dialog are appended to `lines`, and each one is
 * followed by rozr, which a derived window overrides to bring its totals up to date.
 */
#include "vet/forms/vet_document_form.h"

#include "vet/forms/goods_dialogs.h"

namespace kriostor {

VetDocumentForm::VetDocumentForm(Desktop& desktop, const QString& caption, const VetDocument& own_kind, Money money)
    : LinesForm(desktop, caption, own_kind), document(own_kind), grdNAKL(lines_grid(columns(money))) {
    use(MAT);
}

// This runs while grdNAKL is being initialised, so it relies on its argument and not on members of
// the form. With money shown, both quantity and price are tied to the amount.
std::vector<GridColumn> VetDocumentForm::columns(Money money) {
    constexpr WholeField kol{"kol", 7};
    std::vector<GridColumn> shown = {{"Код", NAKLD.mat}, {"Назва товару", MAT.matname}, {"Од. вим.", MAT.sht}};
    if (money == Money::hidden) {
        shown.push_back(GridColumn("К-ть", kol).editable());
    } else {
        shown.insert(shown.end(), {factor_column("К-ть", kol, NAKLD.vsum),
                                   factor_column("Ціна, грн", NAKLD.cena, NAKLD.vsum),
                                   {"Сума, грн", NAKLD.vsum}});
    }
    return shown;
}

Box& VetDocumentForm::date_box(Action entered) {
    Box& date = date_field("Дата", NAKLV.dat).on_enter([this, entered] {
        // A date already present is kept, and `entered` does not run for it.
        if (!record[NAKLV.dat].isNull()) return;
        record.set(NAKLV.dat, previous()[NAKLV.dat]);
        if (entered) entered();
    });
    start_in(date);
    return date;
}

Button& VetDocumentForm::new_lines_button() {
    return button("Ввод нових веттоварів", [this] { enter_lines(); }).picture("add").when(When::editing);
}

void VetDocumentForm::enter_lines() {
    const auto add = [this](const Row& line) {
        // The dialog reuses its record for the next line, so a copy is stored. Totals come before
        // the refresh, which then shows the new figures.
        lines.append_copy(line);
        rozr();
        refresh();
    };
    const auto [pkt, day] = priced_for();
    VNakld(desktop, {.add = add, .pcPKT_RF = pkt, .pdDAT_RF = day}).exec();
    grdNAKL.focus_column(NAKLD.kol);
}

void VetDocumentForm::go_to_lines() {
    lines.empty() ? enter_lines() : grdNAKL.focus_column(NAKLD.kol);
}

}  // namespace kriostor
