/*
 * Supplies pickers of bulls and of commodity codes on top of Picker, each giving its columns and a
 * matching() that turns the present fragment into rows. The constructors call set_body() once
 * their own members are ready, and commodity_box() puts the code picker behind a button of a form.
 */
#include "directories/forms/pickers.h"

#include "directories/searches.h"
#include "schema/directories_tables.h"
#include "schema/stock_tables.h"

namespace kriostor {
namespace {

constexpr const char* bull_label = "Фрагмент клички чи номера бугая";
constexpr const char* bull_tip = "Введіть частину імені бугая-плідника\nЯкщо пусто - виводяться всі записи";

std::vector<GridColumn> bull_columns() {
    return {{"Номер бугая", BULL.nom}, {"Кличка", BULL.klich, 26}, {"Порода", POR.porname, 25}, {"Код", BULL.bull}};
}

// A bull without packagings gets an empty cell, not a zero, so the two cases differ: packagings of
// 40 and 60 doses show 100, packagings with none left show 0.
std::vector<GridColumn> bull_columns_with_stock(Tables& tables) {
    const auto stock = [bank = tables[BANK]](const Row& bull) {
        const std::vector<Row> packagings = bank.find_all(BANK.bull, bull[BULL.bull]);
        return packagings.empty() ? Value() : Value(total(packagings, BANK.doz));
    };
    std::vector<GridColumn> columns = bull_columns();
    columns.emplace_back("Залишок, доз", stock, 9);
    return columns;
}

}  // namespace

VBull::VBull(Desktop& desktop, const QString& prefix)
    : Picker(desktop, {"Вибір бугая", bull_label, bull_tip, bull_columns()}) {
    set_body();
    // This filter applies to the first list only: with "12" it keeps the number "1234" and drops
    // "A12", while a later search goes by matching() alone. An empty prefix drops nothing.
    std::erase_if(rows, [&](const Row& bull) { return !bull[BULL.nom].startsWith(prefix); });
    // The box says what narrows the list.
    fragment = prefix;
    if (!prefix.trimmed().isEmpty()) list.focus();
}

std::vector<Row> VBull::matching() {
    return bulls_matching(tables, fragment);
}

VBullZ::VBullZ(Desktop& desktop, QStringList breeds)
    : Picker(desktop, {"Вибір бугая", bull_label, bull_tip, bull_columns_with_stock(desktop.tables())}),
      breeds_(std::move(breeds)) {
    set_body({check_box("Всі", all_breeds_).on_change([this] { search(); })});
}

std::vector<Row> VBullZ::matching() {
    std::vector<Row> bulls = bulls_matching(tables, fragment);
    if (!all_breeds_) std::erase_if(bulls, [this](const Row& bull) { return !breeds_.contains(bull[BULL.por]); });
    return bulls;
}

VZed::VZed(Desktop& desktop)
    : Picker(desktop, {.caption = "Вибір УКТ ЗЕД",
                       .label = "Фрагмент назви чи коду",
                       .tip = "Введіть частину назви веттовару",
                       .columns = {{"Назва", ZED.name, 50}, {"Код", ZED.num, 14}}}) {
    set_body();
    list.focus();
}

std::vector<Row> VZed::matching() {
    return commodities_matching(tables, fragment);
}

// The button handlers hold form and desktop by reference, so both must outlive the item.
// Cancelling the picker leaves the stored code alone.
Item commodity_box(FmBlank& form, Desktop& desktop, const QString& label) {
    const auto pick = [&form, &desktop] {
        if (const Row chosen = VZed(desktop).ask()) form.record.set(ZED.num, chosen[ZED.num]);
    };
    return row({
        form.shown(label, ZED.num).width(12),
        form.button("...", pick).when(When::editing).tip("Вибір УКТ ЗЕД"),
        form.button("Х", [&form] { form.record.set(ZED.num, ""); }).when(When::editing).skip_tab(),
    });
}

}  // namespace kriostor
