/*
 * Provides three windows for papers kept per farm, all built on `FarmPaperForm`, which holds the
 * point box and the focus rule after picking. Each derived constructor creates its own date field
 * and then lays out the body. `DogForm` can also be asked from outside to start a contract, and
 * keeps that request until no edit is open.
 */
#include "sales/forms/farm_paper_forms.h"

#include "schema/sales_tables.h"

namespace kriostor {

// The callback uses `date`, which is null until the derived constructor sets it. A new derived
// window must assign it before a point can be picked.
FarmPaperForm::FarmPaperForm(Desktop& desktop, const QString& caption, const TableDef& papers)
    : DocumentForm(desktop, caption, papers), point(*this, desktop, {.field = PKT.gosp, .taken = [this] {
                                                                         if (point.was_picked()) date->focus();
                                                                     }}) {
    start_in(point.box());
}

DogForm::DogForm(Desktop& desktop) : FarmPaperForm(desktop, "Договори з підприємствами", DOG) {
    date = &field("Дата", DOG.dat);
    set_body(windowTitle(),
             {point.panel("Замовник", "Господарство"), row({*date, field("Номер договору", DOG.dog_nom)})});
}

void DogForm::add_for(const QString& pkt) {
    pcPKT_NEW_DOG_ = pkt;
    // Goes through `activated`, so an immediate request and a postponed one follow the same path.
    act([this] { activated(); });
}

void DogForm::activated() {
    FarmPaperForm::activated();
    if (!pcPKT_NEW_DOG_ || editing()) return;
    // The request is cleared before `add`, so a nested activation cannot start a second contract.
    // It is also dropped if `add` does not begin one.
    const QString pkt = *std::exchange(pcPKT_NEW_DOG_, {});
    add();
    if (!adding()) return;
    point.confirm(pkt);
    date->focus();
}

SvidPForm::SvidPForm(Desktop& desktop) : FarmPaperForm(desktop, "Племінні свідоцтва", SVID_P), bull_(*this, desktop) {
    // This is the date of sale, and the certificate's own date is the separate `plem_dat`.
    date = &field("Дата продажу (ордеру)", SVID_P.dat);
    set_body(windowTitle(), {point.panel("Замовник", "Господарство"), *date, bull_.panel(),
                             row({field("Племсвідоцтво", SVID_P.plem_sv), field("Дата", SVID_P.plem_dat)})});
}

SvidVForm::SvidVForm(Desktop& desktop) : FarmPaperForm(desktop, "Ветеринарні свідоцтва", SVID_V) {
    date = &field("Дата продажу (ордеру)", SVID_V.dat);
    set_body(windowTitle(), {point.panel("Замовник", "Господарство"), *date,
                             row({field("Вет. свідоцтво", SVID_V.vet_sv), field("Дата", SVID_V.vet_dat)})});
}

}  // namespace kriostor
