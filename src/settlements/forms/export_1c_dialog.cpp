/*
 * Asks for a period and a numbering, hands both to export_to_1c and reports the outcome. The dates
 * are the form's own, while the numbering is edited straight in the options, which exp1c_n opens
 * before the form and passes on after it.
 */
#include "settlements/forms/export_1c_dialog.h"

#include "foundation/forms/period_dialogs.h"
#include "schema/settlements_tables.h"
#include "settlements/export_1c.h"

namespace kriostor {

VDat1c::VDat1c(Desktop& desktop, const Options& def1c)
    : Form(desktop, "Вибір періоду"),
      pddat1_(session.pddat.isNull() ? session.today() : session.pddat),
      pddat2_(pddat1_) {
    const auto with_letter = [&def1c] { return def1c[DEF1C.opt] == letter_and_number; };
    // Each date box pulls the other along: with 5 to 10 March, moving the start to 12 March makes
    // the end 12 March too, which keeps the start from passing the end.
    set_body(column({
        heading("Виберіть період"),
        // The period keeps its labels beside its boxes, away from the column of the labels below.
        row({gap(), stepped_date(*this, "з", pddat1_, [this] { pddat2_ = std::max(pddat1_, pddat2_); }), gap(),
             stepped_date(*this, "по", pddat2_, [this] { pddat1_ = std::min(pddat1_, pddat2_); })}),
        field("Номер накладної №1", option(def1c, DEF1C.nom)),
        option_group({}, option(def1c, DEF1C.opt), {"Без номера", "Номер з буквою", "Номер без букви"}),
        field("Буква перед номером", option(def1c, DEF1C.prf)).enabled_when(with_letter),
        choice_buttons(),
    }));
}

// Cancelling gives no range. A single day, 5 March, comes back as 5 to 6 March, the end being
// exclusive.
std::optional<DateRange> VDat1c::ask() {
    if (!exec()) return {};
    return DateRange{pddat1_, pddat2_.addDays(1)};
}

void exp1c_n(Desktop& desktop) {
    Session& session = desktop.session;
    const Options def1c(session.tables, DEF1C);
    const std::optional<DateRange> period = VDat1c(desktop, def1c).ask();
    if (!period) return;

    Export1c done;
    try {
        done = export_to_1c(session, *period, def1c.row());
    } catch (const Error& error) {
        return session.dialogs.stop("Експорт НЕ виконано!\n" + error.message());
    }
    // The list of missing codes is tested first, so it is shown even when no invoice was exported.
    if (!done.exp_err.empty()) {
        desktop.preview(
            {"EXP_ERR", std::move(done.exp_err), {{"pddat1", period->from}, {"pddat2", period->last_day()}}});
    } else if (done.invoices == 0) {
        session.dialogs.inform("Експорт НЕ виконано - відсутні дані за даний період!");
    } else {
        session.dialogs.inform(QString("Експорт виконано вдало!\nЕкспортовано %1 накладних.").arg(done.invoices));
    }
}

}  // namespace kriostor
