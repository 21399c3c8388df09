/*
 * Builds the windows for buying and writing off vet goods on a shared base. The base supplies the
 * date and number row and the tools for a month's printed list, while each window adds its layout,
 * its document kind and its list function. The purchase window also holds a lock from construction
 * until it closes.
 */
#include "vet/forms/movement_forms.h"

#include "foundation/forms/period_dialogs.h"

namespace kriostor {
namespace {

/// The row is locked, not the table, which the archives must still be able to read.
Hold lock_purchase_options(Tables& tables) try {
    return tables.lock(Options(tables, VETPX).row());
} catch (const InUse&) {
    throw Error("Вікно \"Купівля веттоварів\" уже відкрив інший користувач.");
}

}  // namespace

Item VetMovementForm::head(const QString& number_label) {
    // The number is trimmed before the search for a twin, so " 15 " is compared as "15". A
    // duplicate is emptied instead of raising an error.
    const auto check_number = [this] {
        record.set(NAKLPV.nom, record[NAKLPV.nom].trimmed());
        if (has_number_twin(tables, document, record)) record.set(NAKLPV.nom, "");
    };
    return row({date_box(), field(number_label, NAKLPV.nom).on_leave(check_number)});
}

Items VetMovementForm::tools(const SearchList& search_list, Report (*month_list)(Tables&, const Period&)) {
    // The year and month are read when the report is asked for, so it follows the boxes as they
    // stand then. `month_list` is captured by value because the lambda outlives this call.
    const auto report = [this, month_list] {
        return month_list(tables, months_period(DateRange::month(full_year(year_), month_)));
    };
    return {
        search_button(search_list),
        year_field(*this, "Рік", year_).when(When::browsing),
        spin("Міс", month_, 1, 12).when(When::browsing),
        print_buttons(report, {.preview = "Попередній перегляд списку за місяць", .print = "Друк списку за місяць"}),
    };
}

VetpForm::VetpForm(Desktop& desktop)
    : VetMovementForm(desktop, "Купівля веттоварів", vet_purchases, Money::shown),
      sole_use_(lock_purchase_options(tables)),
      point_(*this, desktop,
             {.taken =
                  [this] {
                      // The point may stay empty, and then the focus does not jump to the lines.
                      if (!record[NAKLPV.pkt].isEmpty()) go_to_lines();
                  },
              .may_be_empty = true}) {
    set_body(windowTitle(),
             {
                 head("Номер накладної"),
                 point_.panel("Замовник", "Господарство"),
                 grdNAKL,
                 row({new_lines_button(), spring(), shown("Разом, грн", NAKLPV.razom), shown("ПДВ, грн", NAKLPV.pdv),
                      shown("Всього, грн", NAKLPV.sum).bold()}),
             },
             tools(search::f_vetp, vet_purchase_list));
}

void VetpForm::closing() {
    // Replacing the Hold with an empty one gives up the lock here, without waiting for the form to
    // be destroyed.
    sole_use_ = {};
    VetMovementForm::closing();
}

// A write-off only counts goods, so its grid has no price or amount and the window shows no
// totals.
VetuForm::VetuForm(Desktop& desktop) : VetMovementForm(desktop, "Списання веттоварів", vet_write_offs, Money::hidden) {
    set_body(windowTitle(), {row({head("Номер акту"), spring(), new_lines_button()}), grdNAKL.lines(10)},
             tools(search::f_vetu, vet_write_off_list));
}

}  // namespace kriostor
