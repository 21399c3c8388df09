/*
 * Lets the user choose an animal of one kind from its ОРСЕК table by a fragment of its number or
 * its name. box_left() settles which of the two the fragment is, and matching() filters and sorts
 * the rows by that decision.
 */
#include "catalogues/forms/animal_picker.h"

namespace kriostor {
namespace {

std::vector<GridColumn> animal_columns(const Table& breeds) {
    const auto number = [](const Row& animal) { return Value(animal[ORS.ind_n].to_text(0)); };
    // Captures the table by value, since the column is used long after the argument of this call
    // is gone.
    const auto breed = [breeds](const Row& animal) {
        return Value(breeds.find(ORS.k_prd, animal[ORS.poroda.name])[ORS.n_prd]);
    };
    return {{"Номер", number, 14}, {"Кличка", ORS.name}, {"Порода", breed, 36}, {"Народження", ORS.dat_rjd}};
}

}  // namespace

AnimalPicker::AnimalPicker(Desktop& desktop, const Orsek& orsek, AnimalKind kind, const QString& number)
    : Picker(desktop, {.caption = "Вибір бугая з програми ОРСЕК",
                       .label = "Фрагмент клички чи номера бугая",
                       .tip = "Введіть частину імені бугая-плідника\nЯкщо пусто - виводяться всі записи",
                       .columns = animal_columns(orsek["SPR_PRD"])}),
      animals_(orsek[animal_table(kind)]),
      breeds_(orsek["SPR_PRD"]) {
    // The list reads these while it is painted, which is too late to say that one is missing.
    for (const FieldName name : {ORS.ind_n.name, ORS.dat_rjd.name}) animals_.structure().require(name);
    breeds_.structure().require(ORS.n_prd);
    // `by_number_` is still true here, so a number handed over is sought as a number until the box
    // is left.
    fragment = number;
    set_body();
}

void AnimalPicker::box_left() {
    // The first character decides: "12" is sought among the numbers, "Орел" among the names. An
    // empty box counts as a name, and every name contains it.
    by_number_ = !fragment.isEmpty() && fragment.front().isDigit();
    search();
}

std::vector<Row> AnimalPicker::matching() {
    // As the table would spell it: 866 has no Ukrainian "і".
    const CodePage page = animals_.code_page();
    const QString wanted = decode(encode(fragment.trimmed(), page).toStdString(), page);
    std::vector<Row> found;
    for (const Row& animal : animals_) {
        const QString text = by_number_ ? animal[ORS.ind_n].to_text(0) : animal[ORS.name];
        // Skips an animal whose breed code is not in SPR_PRD, since HerdBook would not find it for
        // the certificate either.
        if (text.contains(wanted) && breeds_.find(ORS.k_prd, animal[ORS.poroda.name])) found.push_back(animal);
    }
    sort_rows(found, {ORS.name});
    return found;
}

}  // namespace kriostor
