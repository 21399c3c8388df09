/*
 * Runs the window that records culled doses and prints the act for a month or a period. The upper
 * half edits one cull: leaving the date draws its number, the dose chooser fills in the doses, and
 * saving rechecks the number and takes the doses from the stock. The controls of the act keep
 * their state in the form and its options, not in the record. Month and year, or the two period
 * dates, give the range of days that report() hands to the act.
 */
#include "stock/forms/culling_form.h"

#include "foundation/lookup.h"
#include "stock/forms/commission_list.h"
#include "stock/forms/default_lookup.h"
#include "stock/forms/dose_chooser.h"

namespace kriostor {
namespace {

constexpr const char* preview_tip = "Попередній перегляд акту вибракування";

}  // namespace

BrakForm::BrakForm(Desktop& desktop)
    : DocumentForm(desktop, "Вибракування сперми", BRAK),
      brakx_(tables, BRAKX, {}, {{BRAKX.vibrz, "   1"}, {BRAKX.fas, "   1"}}),
      bull_(*this, desktop, [this](const Row& before) { pick_doses(before); }),
      month_(session.today().addMonths(-1).month()),
      year_(session.today().addMonths(-1).year()),
      month_box_(spin("Міс", month_, 1, 12)),
      from_box_(field("з", from_)) {
    month_changed();
    require({BRAK.doz});
    set_body("Вибракування сперми",
             {head(), bull_.panel(), doses(), group("Акт вибракування", {act_period(), act_signing()})}, tools());
}

Item BrakForm::head() {
    Box& date = field("Дата", BRAK.dat).on_enter([this] { date_entered(); }).on_leave([this] {
        // Drawn when the date is left, so the record has its date by then.
        number_.draw(tables[BRAK], record);
    });
    start_in(date);
    return row({date, field("Номер ", BRAK.anom).code()});
}

Item BrakForm::doses() {
    return group("Вибракувано", {
                                    row({with_picker(shown("Дози", BRAK.doz).bold(), [this] { pick_doses(record); }),
                                         shown("Фасовка", [this] { return name_of(tables, FAS, record[BRAK.fas]); }),
                                         field("Дата взяття", BRAK.datv)}),
                                    with_default(*this, lookup("Причини вибракування", BRAK.vibrz, VIBRZ).width(40),
                                                 brakx_, BRAKX.vibrz),
                                });
}

Item BrakForm::act_period() {
    const auto by_period = [this] { return by_period_; };
    const auto follow_month = [this] { month_changed(); };
    // Proposes the previous record's date as the end of the period; an end date already set is
    // kept.
    const auto to_entered = [this] {
        if (to_.isNull()) to_ = previous()[BRAK.dat];
    };
    return row({
        month_box_.when(When::browsing).enabled_when(std::not_fn(by_period)).on_change(follow_month),
        spin("Рік", year_, 1900, 2999)
            .when(When::browsing)
            .enabled_when(std::not_fn(by_period))
            .on_change(follow_month),
        gap(),
        check_box("Період", by_period_).when(When::browsing).on_change([this] { period_switched(); }),
        from_box_.when(When::browsing).enabled_when(by_period),
        field("по", to_).when(When::browsing).enabled_when(by_period).on_enter(to_entered).on_leave([this] {
            pddat_akt_ = to_;
        }),
        spring(),
        field("Дата Акту", pddat_akt_).when(When::browsing),
    });
}

Item BrakForm::act_signing() {
    const auto dkvp = [this] { return is_dkvp(); };
    const auto commission_button = [this](const TableDef& members, const QString& tip) -> Button& {
        const auto edit_members = [this, members] {
            CommissionList(desktop, members, CommissionGrid::Posts::editable).exec();
        };
        return button("Комісія", edit_members).when(When::browsing).tip(tip);
    };
    // This is where `certified` is true; the print buttons in tools() pass false.
    const auto preview_certified = [this] {
        if (std::optional<Report> made = report(Output::preview, true)) desktop.preview(std::move(*made));
    };
    return row({
        commission_button(ACT_BRAK, "Основна комісія"),
        commission_button(ACT_BRA, "Комісія над комісією").visible_when(dkvp),
        picture_button("preview", preview_tip, preview_certified).when(When::on_record).visible_when(dkvp),
        check_box("утилізація", option(brakx_, BRAKX.util))
            .when(When::on_record)
            .visible_when(dkvp)
            .tip("Добавити слово УТИЛІЗАЦІЯ  в Акт"),
    });
}

Items BrakForm::tools() {
    return {search_button(search::f_brak, "Пошук+F3"), copies_field("К-ть екземплярів", brakx_, BRAKX.s1),
            print_buttons([this](Output way) { return report(way, false); }, {.preview = preview_tip})};
}

void BrakForm::date_entered() {
    if (record[BRAK.dat].isNull()) record.set(BRAK.dat, previous()[BRAK.dat]);
    // An empty packaging shows that no doses have been chosen yet, so a cull already filled in
    // keeps its reason.
    if (record[BRAK.fas].isEmpty()) record.set(BRAK.vibrz, brakx_[BRAKX.vibrz]);
}

void BrakForm::pick_doses(const Row& before) {
    // The choice is among one bull's doses, so without a bull the chooser stays shut.
    if (!record[BRAK.bull].isEmpty()) choose_doses(desktop, record, before);
}

void BrakForm::month_changed() {
    // `to` is the day after the month, so the act for March is dated 1 April.
    pddat_akt_ = DateRange::month(year_, month_).to;
}

void BrakForm::period_switched() {
    if (by_period_) {
        const DateRange month = DateRange::month(year_, month_);
        from_ = month.from;
        // The period starts as the month shown, but its act is dated the last day: for March, 31
        // March and not 1 April.
        pddat_akt_ = to_ = month.last_day();
        from_box_.focus();
    } else {
        month_changed();
        month_box_.focus();
    }
}

std::optional<Report> BrakForm::report(Output way, bool certified) {
    // The range ends before its `to`, so a period of 1 to 15 March is passed as 1 to 16 March.
    const DateRange days = by_period_ ? DateRange{from_, to_.addDays(1)} : DateRange::month(year_, month_);
    Report made = culling_act(tables, {days, pddat_akt_, brakx_[BRAKX.util], certified});
    // An act without rows is refused with a message, except on the way through the print dialog,
    // which still gets it.
    if (made.rows.empty() && way != Output::print_with_dialog) {
        dialogs.stop(nothing_culled);
        return {};
    }
    if (way == Output::print) made.copies = brakx_[BRAKX.s1];
    return made;
}

void BrakForm::write(Transaction& change) {
    // Checked within the transaction, because other culls may have been saved since the number was
    // drawn.
    number_.recheck(change[BRAK], record);
    save_with_stock(change, record, Flow::out);
}

}  // namespace kriostor
