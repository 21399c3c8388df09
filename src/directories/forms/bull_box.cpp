#include "directories/forms/bull_box.h"

#include "foundation/command_ids.h"
#include "foundation/lookup.h"

namespace kriostor {

BullBox::BullBox(FmBlank& form, Desktop& desktop, std::function<void(const Row&)> taken)
    : form_(form),
      desktop_(desktop),
      taken_(std::move(taken)),
      box_(form.field("Номер бугая", {BULL.nom, [this] { return Value(shown()); },
                                      [this](const Value& typed) { typed_ = typed.text(); }})) {
    box_.on_leave([this] { confirm(); });
}

Item BullBox::line() {
    return row({form_.with_picker(box_, [this] { pick(); }),
                form_.shown("Кличка", [this] { return copied(BULL.klich); }).bold()});
}

Item BullBox::panel() {
    const auto named = [this](const QString& label, const TableDef& directory) -> Box& {
        return form_.shown(
            label, [this, directory] { return name_of(desktop_.tables(), directory, bull()[directory.name]); }, 14);
    };
    return group("Бугай-плідник",
                 {
                     line(),
                     row({named("Порода", POR).width(29).stretch(), named("Клас", KLAS), named("Породність", BLOOD)}),
                     row({named("Належить", GSP), named("Оцінка за якістю потомства", OCEN)}),
                 });
}

Row BullBox::bull() const {
    const QString code = form_.record[BULL.bull];
    return code.isEmpty() ? Row() : entry_of(desktop_.tables(), BULL, code);
}

QString BullBox::copied(const TextField& field) const {
    return form_.record && form_.record.has(field) ? form_.record[field] : bull()[field];
}

QString BullBox::shown() const {
    // Typing that the box was left without, by Esc or by a click elsewhere, is forgotten.
    if (typed_ && form_.focused() != &box_) typed_.reset();
    return typed_.value_or(copied(BULL.nom));
}

void BullBox::confirm() {
    const QString nom = shown().trimmed();
    if (nom.isEmpty()) return pick();
    // Two bulls may share a number: the one that the record already has goes first.
    if (bull()[BULL.nom].trimmed() == nom) return take(bull());
    for (const Row& each : desktop_.tables()[BULL].rows()) {
        if (each[BULL.nom].trimmed() == nom) return take(each);
    }
    pick();
}

void BullBox::pick() {
    const QString typed = shown();
    typed_.reset();
    if (const std::optional<QString> code = desktop_.commands.run(cmd::pick_bull, typed.trimmed())) {
        return take(entry_of(desktop_.tables(), BULL, *code));
    }
    // A number that no bull has is corrected where it was typed; an empty box lets the clerk pass on.
    if (typed.trimmed().isEmpty() || typed.trimmed() == copied(BULL.nom).trimmed()) return;
    box_.focus();
    typed_ = typed;
}

void BullBox::take(const Row& bull) {
    typed_.reset();
    const Row before = form_.record;
    for (const TextField& field : {BULL.bull, BULL.nom, BULL.klich}) {
        if (form_.record.has(field)) form_.record.set(field, bull[field]);
    }
    if (taken_) taken_(before);
}

}  // namespace kriostor
