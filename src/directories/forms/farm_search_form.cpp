/*
 * Filters a list of points held in memory and hands back the code of the one chosen. The points
 * are read once, when the form is built; a search refills found_, which the grid shows, from all_
 * by the fragments and rule in wanted_. It runs when either fragment box is left or the rule
 * changes, and ask() reads the highlighted row once the dialog is accepted.
 */
#include "directories/forms/farm_search_form.h"

#include "directories/retyping.h"
#include "hv_lib/look.h"
#include "schema/directories_tables.h"

namespace kriostor {

GospVyb::GospVyb(Desktop& desktop)
    : Form(desktop, "Пошук господарства по назві"),
      all_(points_with_places(tables)),
      found_(all_),
      count_(QString("Кількіть записів: %1").arg(all_.size())),
      second_(fragment_box("Фрагмент назви 2", wanted_.second)),
      list_(grid(found_, {{"Країна", COUNTRY.countrynam, 10},
                          {"Область", OBL.oblname, 16},
                          {"Район", RAI.rainame, 18},
                          {"Господарство", GOSP.gospname, 34},
                          {"Код", GOSP.gosp},
                          {"Пункт", PKT.pktname, 18}})) {
    // The rewriting comes before the search, so the match uses the converted fragment. as_typed_
    // starts true, so nothing is converted until the clerk clears the check box.
    second_.on_leave([this] {
        if (!as_typed_) wanted_.second = prrw(wanted_.second, LetterCase::as_typed);
        search();
    });
    const QStringList rules = {"Тільки 1-й фрагмент", "1-й та 2-й", "1-й або 2-й", "1-й без 2-го",
                               "1-й фрагмент - ЗКПО"};
    set_body(column({
        row({fragment_box("Фрагмент назви 1", wanted_.first).on_leave([this] { search(); }), second_, gap(),
             check_box({}, as_typed_).tip("Не проводити перекодування в кирилицю").skip_tab()}),
        option_group({}, wanted_.rule, rules, Qt::Horizontal).on_change([this] { search(); }),
        list_.lines(15).with_placeholder().on_activate([this] { choose(); }),
        row({label([this] { return count_; }), choice_buttons([this] { choose(); })}),
    }));
    show_rule();
    list_.focus();
}

Box& GospVyb::fragment_box(const QString& label, QString& fragment) {
    return field(label, {fragment, 40}).width(20).stretch().tip("Введіть частину назви підприємства");
}

std::optional<QString> GospVyb::ask() {
    return exec() ? std::optional(list_.current()[PKT.pkt]) : std::nullopt;
}

void GospVyb::search() {
    const QString first = wanted_.first.trimmed();
    // A first fragment that begins with a digit is left as typed, since this box also takes the
    // identification code: "32145" stays as it is, while a name goes through prrw.
    if (!as_typed_ && !first.isEmpty() && !first.front().isDigit()) {
        wanted_.first = prrw(wanted_.first, LetterCase::as_typed);
    }
    found_.clear();
    std::ranges::copy_if(all_, std::back_inserter(found_), [this](const Row& point) { return wanted_.finds(point); });
    count_ = found_.empty() ? "К-ть записів 1" : QString("Кількість записів: %1").arg(found_.size());
    list_.select(0);
    list_.focus();
    // Only now: a box turns white as it loses the focus.
    show_rule();
}

/// The second box is grey while it is not used, and red while it excludes.
void GospVyb::show_rule() {
    const bool adds = wanted_.rule == FarmSearch::both || wanted_.rule == FarmSearch::either;
    const bool excludes = wanted_.rule == FarmSearch::first_without_second;
    QPalette palette = second_.widget()->palette();
    palette.setColor(QPalette::Base, adds ? QColor(Qt::white) : excludes ? QColor(0xff, 0xb3, 0xb3) : colour::locked);
    second_.widget()->setPalette(palette);
}

// With no match the grid has only its placeholder row, so accepting is refused and ask() never
// reads a point code from it.
void GospVyb::choose() {
    if (!found_.empty()) accept();
}

}  // namespace kriostor
