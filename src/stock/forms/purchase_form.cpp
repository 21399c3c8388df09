/*
 * Runs the window of purchases and the lists printed from it. The entry handlers fill the shared
 * `record`, drawing the act number when the date is left and renewing the totals whenever doses,
 * price or bull change. The controls of the lists keep their own year, month and order, which
 * follow the purchase shown but may be changed by the user. Saving and deleting move the stock of
 * doses together with the document.
 */
#include "stock/forms/purchase_form.h"

#include "directories/forms/organisations_form.h"
#include "foundation/forms/period_dialogs.h"
#include "foundation/lookup.h"
#include "stock/forms/default_lookup.h"

namespace kriostor {
namespace {

/// Two enterprises that buy from each other, and have a button for the month's purchases from the other.
struct Partner {
    const char* psname;
    // A code padded on the left to four characters, so the space in " 540" is part of the key.
    const char* gosp;
    const char* tip;
};
constexpr Partner partners[] = {
    {"ДКВП", "1647", "Купівля сперми в Ліснагро"},
    {"Ліснагро", " 540", "Купівля сперми в ДКВП"},
};

/// The upgrade has to come before the form takes its shared hold on the table.
TableRef upgraded_post(Tables& tables) {
    upgrade_purchases(tables);
    return POST;
}

}  // namespace

void preview_post_gsp(Desktop& desktop, const TreeFilter& filter) {
    // Cancelling the choice of the month leaves nothing to preview.
    if (const std::optional<Period> month = vib_datm(desktop))
        desktop.preview(post_gsp(desktop.tables(), filter, *month));
}

// The lists start from the session's year and month; after that record_shown() moves them with the
// purchases.
PostForm::PostForm(Desktop& desktop)
    : DocumentForm(desktop, "Купівля сперми", upgraded_post(desktop.tables())),
      postx_(tables, POSTX, {}, {{POSTX.fas, "   1"}}),
      point_(*this, desktop, {.may_be_empty = true, .previous_tip = previous_point_tip}),
      bull_(*this, desktop, [this](const Row&) { bull_refresh(); }),
      year_(session.nyear),
      month_(session.zv_mis) {
    require({POST.bull});
    set_body("Купівля сперми", {head(), point_.panel("Продавець"), bull_.panel(), doses(), lists()}, tools());
}

Item PostForm::head() {
    Box& date = field("Дата", POST.dat).on_enter([this] { date_entered(); }).on_leave([this] {
        // The number is drawn here so that the user sees it during entry, and write() checks it
        // again before saving.
        number_.draw(tables[POST], record);
    });
    start_in(date);
    return row({date, field("Номер ордеру", POST.anom).code(), spring(),
                check_box("Дубль", option(postx_, POSTX.double_))
                    .when(When::browsing)
                    .tip("Новий ордер виписується на підприємство, що й текучий ордер")});
}

Item PostForm::doses() {
    return group(
        "Кількість і вартість",
        {
            row({field("Дата взяття", POST.datv), field("Дози", POST.doz).on_leave([this] { doses_left(); }),
                 with_default(*this, lookup("Фасовка", POST.fas, FAS), postx_, POSTX.fas)}),
            row({field("Ціна, грн", POST.cen).on_leave([this] { total_purchase(session.settings, record); }), spring(),
                 shown("Сума, грн", POST.razom), shown("ПДВ, грн", POST.pdv), shown("Разом, грн", POST.sum).bold()}),
        });
}

Item PostForm::lists() {
    const auto whole_year = [this] { return whole_year_; };
    return row({
        spin("Рік", year_, 1900, 2999).when(When::browsing),
        spin("Міс", month_, 1, 12).when(When::browsing).visible_when(std::not_fn(whole_year)),
        check_box("За весь рік", whole_year_).when(When::browsing).on_change([this] { year_order_ = 1; }),
        option_group({}, year_order_, {"По місяцях", "По бугаях"}, Qt::Horizontal)
            .when(When::browsing)
            .visible_when(whole_year),
        spring(),
        copies_field("К-ть екземплярів", postx_, POSTX.s1),
        print_buttons([this](Output way) { return report(way); }),
    });
}

Items PostForm::tools() {
    const QString tip = "Купівля сперми за місяць по господарствах";
    // The inner callback is handed on to corgp_report() and holds only the desktop, so it does not
    // depend on this window.
    const auto launch = [&own = desktop] {
        corgp_report(own, [&own](const TreeFilter& filter) { preview_post_gsp(own, filter); });
    };
    Button& by_farms = button("По господарствах", launch).picture("print").when(When::browsing).tip(tip);
    by_farms.widget()->setStatusTip(tip);
    return {search_button(search::f_post), partner_button(), by_farms};
}

Button& PostForm::partner_button() {
    const auto partner = std::ranges::find(partners, session.settings.psname.trimmed(),
                                           [](const Partner& each) { return QString(each.psname); });
    // Without a match `partner` is the end of the array and must not be read. The tip checks for
    // that, and the preview is reached only through the button, which is then hidden.
    const bool has_partner = partner != std::end(partners);
    const auto preview = [this, partner] {
        const QString name = name_of(tables, GOSP, partner->gosp).trimmed();
        preview_post_gsp(desktop, {Level::farm, partner->gosp, "По господарству: " + name});
    };
    const QString status = "Купівля сперми за місяць ";
    Button& made = picture_button("preview", has_partner ? partner->tip : status, preview);
    made.widget()->setStatusTip(status);
    return made.when(When::browsing).visible_when([has_partner] { return has_partner; });
}

// Fills only what is empty, so coming back to the date overwrites nothing. The date comes from the
// previous purchase, the point too if duplicates are switched on, and the packaging from the
// options.
void PostForm::date_entered() {
    if (record[POST.dat].isNull()) record.set(POST.dat, previous()[POST.dat]);
    if (postx_[POSTX.double_] && record[POST.pkt].isEmpty()) point_.confirm(previous()[POST.pkt]);
    if (record[POST.fas].isEmpty()) record.set(POST.fas, postx_[POSTX.fas]);
}

void PostForm::bull_refresh() {
    // Taking a bull replaces a typed price with the bull's own, so the totals have to be renewed
    // after it.
    record.set(POST.cen, bull_.bull()[BULL.cena]);
    total_purchase(session.settings, record);
}

void PostForm::doses_left() {
    // If the bull's number is still blank, the bull is asked for here. The totals come afterwards,
    // because a bull brings its own price.
    if (is_blank(record[POST.nom])) bull_.pick();
    total_purchase(session.settings, record);
}

Report PostForm::report(Output way) {
    // The order by months or bulls counts only for a whole year; for a single month `year_order_`
    // is ignored.
    const PurchaseList list = !whole_year_       ? PurchaseList::month
                              : year_order_ == 1 ? PurchaseList::year_by_months
                                                 : PurchaseList::year_by_bulls;
    Report made = purchase_list(tables, list, year_, month_);
    // Only printing takes the number of copies from the options; any other output keeps the
    // report's default.
    if (way == Output::print) made.copies = postx_[POSTX.s1];
    return made;
}

// The same purchase is read again before every printing, which must not undo the month that the user has chosen.
void PostForm::record_shown() {
    const std::pair shown(record.recno(), record[POST.dat]);
    // Purchase 7, dated in March, sets month 3. If the user then chooses 2 and prints, purchase 7
    // is shown again with the same date and 2 stays; another purchase, or a new date on this one,
    // moves the lists again. A purchase without a date changes nothing, not even `followed_`.
    if (shown.second.isNull() || std::exchange(followed_, shown) == shown) return;
    year_ = shown.second.year();
    month_ = shown.second.month();
}

void PostForm::write(Transaction& change) {
    // The number is checked against the table as the transaction sees it, and before the save, so
    // the row is stored with the number that came out of the check.
    number_.recheck(change[POST], record);
    // The same flow is used in erase(), so deleting a purchase takes back the doses that saving it
    // brought in.
    save_with_stock(change, record, Flow::in);
}

}  // namespace kriostor
