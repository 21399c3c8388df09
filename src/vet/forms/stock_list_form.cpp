/*
 * Shows the stock of vet goods as one list that can be sorted, searched, filtered and edited in
 * place. grdref rebuilds list_ from the tables, and sorting, filtering and recounting all go
 * through it, so anything typed but not saved is lost when it runs. Saving writes list_ as a
 * whole, after which committed clears the filter and reports the goods that could not be removed.
 */
#include "vet/forms/stock_list_form.h"

#include "hv_lib/look.h"
#include "platform/text/strings.h"
#include "vet/forms/goods_card.h"

namespace kriostor {
namespace {

// The index is the grid's column number, so this must keep the order of the first three columns in
// the constructor.
constexpr std::array order_of_column = {GoodsOrder::code, GoodsOrder::sort_code, GoodsOrder::name};

}  // namespace

OstmatForm::OstmatForm(Desktop& desktop)
    : DocumentForm(desktop, "Залишки ВЕТТОВАРІВ", MAT),
      grdmat_(grid(list_.rows, {{"Код", MAT.mat, 6},
                                GridColumn("КС", MAT.kod, 6).editable(),
                                {"Назва товару", MAT.matname, 40},
                                {"Од. вим.", MAT.sht},
                                GridColumn("На поч року", MAT.ostkol).editable(),
                                {"Залишок", MAT.kol}})),
      search_box_(field("фрагмент назви чи код", {pcSV_, MAT.matname.width})) {
    // The list is handled as a whole, so the buttons for stepping through and deleting single
    // records are hidden and disabled.
    const auto never = [] { return false; };
    for (Button* unused : {&pb1.iTop, &pb1.iPrev, &pb1.iNext, &pb1.iEnd, &pb1.iDel}) {
        unused->visible_when(never).enabled_when(never);
    }
    // edit_started empties `record`, so the button needs the editing() test to stay usable during
    // an edit.
    pb1.iEdit.enabled_when([this] { return editing() || record; });
    grdmat_.lines(16)
        .deletion_marks(LINE_COPY.marked)
        .row_colour([](const Row& good) { return good[MAT.kol] < 0 ? colour::alarm : QColor(); })
        .on_header_click([this](int column) { sort_by(column); })
        .tip("Для сортування по одній з 3-х перших колонок клікніть мишкою на заголовку");
    const auto recount = [this] {
        vet_new(tables);
        tell_recounted();
    };
    set_body(windowTitle(), {grdmat_, search_row()},
             {button("Довідник веттоварів", [this] { open_directory(); }).when(When::browsing),
              button("Перерозрахунок", recount).tip("Перерозрахувати залишки веттоварів").when(When::browsing)});
}

Item OstmatForm::search_row() {
    // The two buttons take turns: the one that switches on shows while filter_ is empty, the other
    // while it is not. Both work only after a search that found something.
    const auto filter_button = [this](const char* caption, bool switches_on) -> Button& {
        return button(caption, [this, switches_on] { set_filter(switches_on ? pcSV_.trimmed() : QString()); })
            .tip("Відображати записи, в яких входить фрагмент назви з поля, що зліва")
            .when(When::browsing)
            .enabled_when([this] { return found_; })
            .visible_when([this, switches_on] { return filter_.isEmpty() == switches_on; });
    };
    search_box_.width(20).stretch().live().when(When::browsing).tip("Пошук по коду чи назві");
    return row({label("Для пошуку введіть"), search_box_.on_change([this] { search(); }),
                filter_button("Вкл. фільтр", true), filter_button("Викл. фільтр", false)});
}

void OstmatForm::grdref() {
    const QString highlighted = grdmat_.current()[MAT.mat];
    list_ = vet_stock_list(tables, srt_);
    // An empty filter_ is contained in every name, so it keeps all rows. The filter looks at names
    // only, not at codes.
    std::erase_if(list_.rows, [this](const Row& good) { return !good[MAT.matname].contains(filter_); });
    // The highlight follows the good's code, since its row number may have changed; if the good is
    // gone, the first row is taken.
    if (!grdmat_.select(MAT.mat, highlighted)) grdmat_.select(0);
    show_order();
}

void OstmatForm::show_order() {
    grdmat_.show_sorted_by(static_cast<int>(std::ranges::find(order_of_column, srt_) - order_of_column.begin()));
}

void OstmatForm::sort_by(int column) {
    // The click has already moved the header's mark.
    if (editing()) return show_order();
    // A click on a later column, such as number 4, leaves the order as it was.
    if (column < std::ssize(order_of_column)) srt_ = order_of_column[column];
    grdref();
}

// Text that starts with a letter is looked for inside names; anything else is compared with the
// codes as a number. Only rows that pass the current filter are searched. A miss leaves the
// highlight in place and turns the text red, and an empty box also switches the filter off.
void OstmatForm::search() {
    const QString wanted = pcSV_.trimmed();
    found_ = false;
    if (wanted.isEmpty()) {
        set_filter({});
        return grdmat_.select(0);
    }
    const auto match = std::ranges::find_if(list_, [&](const Row& good) {
        return wanted.front().isLetter() ? good[MAT.matname].contains(wanted)
                                         : number_in(good[MAT.mat]) == number_in(wanted);
    });
    found_ = match != list_.end();
    if (found_) grdmat_.select(static_cast<int>(match - list_.begin()));
    set_text_colour(*search_box_.widget(), found_ ? Qt::blue : Qt::red);
}

void OstmatForm::set_filter(const QString& fragment) {
    filter_ = fragment;
    grdref();
    // Switching the filter off keeps the good that grdref has just highlighted again.
    if (!fragment.isEmpty()) grdmat_.select(0);
}

void OstmatForm::open_directory() {
    const QString shown_last = browse_goods(desktop, grdmat_.current()[MAT.mat]);
    reload();
    if (!grdmat_.select(MAT.mat, shown_last)) grdmat_.select(0);
}

// Adding goes through the directory, so the answer is false and no new record starts in this form.
bool OstmatForm::may_add() {
    open_directory();
    return false;
}

// No single good is being edited, so a posting to the record bar's row is no conflict.
void OstmatForm::edit_started() {
    record = {};
    grdmat_.focus_column(MAT.ostkol);
}

void OstmatForm::tell_recounted() {
    grdref();
    refresh();
    dialogs.show({.text = "Остатки веттоварів на складі перерозрахованi.", .caption = "Кріостор"});
}

void OstmatForm::committed() {
    // The filter is cleared first so that the re-read brings back the whole list. kept_ was filled
    // by write in the same save.
    filter_.clear();
    tell_recounted();
    if (!kept_.isEmpty()) dialogs.show({"Неможливо вилучти записи:\n" + kept_.join(", "), Icon::none});
}

}  // namespace kriostor
