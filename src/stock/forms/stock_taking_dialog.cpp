/*
 * Asks for the details of a stock-taking with fields bound straight to `act_`, while the
 * commission is edited apart in a grid over ACT_INV and is not part of the result.
 */
#include "stock/forms/stock_taking_dialog.h"

#include "schema/stock_tables.h"

namespace kriostor {

VibInv::VibInv(Desktop& desktop)
    : Form(desktop, "Інвентаризація"), act_{{}, session.today(), session.today()}, members_(*this, ACT_INV) {
    set_body(column({
        row({field("Наказ на інвентаризацію №", {act_.pcnom_n, 12}), field("від", act_.pddat_n)}),
        field("Дата акту", act_.pddat_a),
        group("Склад комісії ", {members_.grid()}),
        choice_buttons(),
    }));
}

std::optional<StockTaking> VibInv::ask() {
    // A cancelled dialog gives an empty result, so the caller has no act to make.
    if (!exec()) return {};
    act_.pcnom_n = act_.pcnom_n.trimmed();
    return act_;
}

}  // namespace kriostor
