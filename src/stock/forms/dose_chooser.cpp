/*
 * Offers the packagings in which a bull has doses and returns the one chosen with its number of
 * doses. choice_left() keeps the choice to one row and within the stock, and ask() reads that row
 * once the dialog is accepted. choose_doses() then puts the result into the document.
 */
#include "stock/forms/dose_chooser.h"

namespace kriostor {

VDoz::VDoz(Desktop& desktop, const Row& bull, const Row& held, DoseLimit limit)
    : Form(desktop, "Вибір кількості спермодоз"),
      limit_(limit),
      doses_(available_doses(tables, bull[BULL.bull], held, limit)) {
    const QString name = bull[BULL.klich].trimmed() + " №" + bull[BULL.nom].trimmed();
    Grid& grdqx =
        grid(doses_.rows, {{"Код", tDOZ.fas},
                           {"Назва фасовки", tDOZ.fasname, 22},
                           {"Наявність доз", tDOZ.doz},
                           GridColumn("Вибір доз", tDOZ.dozn).editable([this](Row& row) { return choice_left(row); })});
    if (held[ORD.doz] > 0) grdqx.select(tDOZ.dozn, held[ORD.doz]);
    set_body(column({
        shown("Кличка та номер бугая", [name] { return name; }).bold(),
        grdqx.lines(5).tab_leaves().with_placeholder(),
        choice_buttons(),
    }));
}

bool VDoz::choice_left(Row& chosen) {
    // No doses are always a valid choice, or a row with negative stock could not be passed.
    if (limit_ == DoseLimit::stock && chosen[tDOZ.dozn] > std::max(chosen[tDOZ.doz], 0)) {
        // The choice is cut to the stock, with negative stock counted as 0: of 10 doses, 12
        // becomes 10; of -3, 5 becomes 0. The corrected value passes the next check.
        chosen.set(tDOZ.dozn, std::max(chosen[tDOZ.doz], 0));
        dialogs.warn(QString("Кількість доз не може перевищувати - %1!").arg(chosen[tDOZ.doz]));
        return false;
    }
    // A positive choice clears the other rows, while 0 clears nothing, so passing through an empty
    // row keeps a choice made elsewhere. Rows are told apart by address, so `chosen` must be the
    // table's own row and not a copy.
    for (Row& other : doses_) {
        if (chosen[tDOZ.dozn] > 0 && &other != &chosen) other.set(tDOZ.dozn, 0);
    }
    return true;
}

std::optional<DoseChoice> VDoz::ask() {
    if (!exec()) return {};
    const auto chosen = std::ranges::find_if(doses_, [](const Row& row) { return row[tDOZ.dozn] > 0; });
    if (chosen == doses_.end()) return {};
    return DoseChoice{(*chosen)[tDOZ.fas], (*chosen)[tDOZ.dozn]};
}

bool choose_doses(Desktop& desktop, Row& document, const Row& before) {
    const std::optional<DoseChoice> choice = VDoz(desktop, document, document.as_read()).ask();
    if (choice) {
        document.set(ORD.fas, choice->pcFAS).set(ORD.doz, choice->doses);
    } else if (before[ORD.doz] != 0 && before[ORD.bull] != document[ORD.bull]) {
        // If `before` had no doses, this is not reached and the new bull stays in the document
        // even without a choice.
        document = before;
    }
    return choice.has_value();
}

}  // namespace kriostor
