/*
 * Runs the dialog that takes an animal from ОРСЕК and an owner's text and writes a certificate
 * from them. The chosen kind decides which of two animal rows is in use, the bull's or the one
 * shared by heifers and cows. Leaving the number field resolves it to a name, directly or through
 * the picker, and the certificate button waits for both.
 */
#include "catalogues/forms/certificate_form.h"

#include "catalogues/forms/animal_picker.h"
#include "platform/text/strings.h"

namespace kriostor {

SvdForm::SvdForm(Desktop& desktop) : Form(desktop, "Свідоцтво (вибірка з програми ОРСЕК)") {
    const auto mark = [this] {
        // orsek() throws if the folder is not set or not found, and the notice is then not
        // reached.
        mark_certificate_tables(orsek());
        dialogs.notice("DOS-кодування встановлено.");
    };
    set_body(column({
        option_group("Свідоцтво на", b_t_, {"Сперма бугая", "Нетель", "Корова"}, Qt::Horizontal),
        animal_row("Номер бугая", bull_),
        animal_row("Номер нетеля", female_),
        memo("Власник", {gsp_, 500}),
        row({spring(), preset_button(1), preset_button(2),
             button("X", [this] { gsp_.clear(); }).tip("Витерти текст - F8").hot_key(Qt::Key_F8)}),
        rule(),
        row({button("Свідоцтво", [this] { write_certificate(); }).picture("ok").enabled_when([this] {
                 return !is_blank(chosen().vv_nom) && !is_blank(chosen().klich);
             }),
             button("Кодування баз", mark).tip("Встановити DOS-кодування файлів бази даних ОРСЕК"), spring(),
             button("    Вихід", [this] { close_form(); }).picture("exit").cancels()}),
    }));
}

// `animal` must be `bull_` or `female_` itself, not a copy: the handlers keep the reference, and
// the row is in use when chosen() returns that very object.
Item SvdForm::animal_row(const QString& label, Chosen& animal) {
    const Test is_in_use = [this, &animal] { return &animal == &chosen(); };
    Box& number = field(label, {animal.vv_nom, ORS.ind_n.width}).enabled_when(is_in_use);
    // number_left() works on chosen(), so leaving a row that is not in use must not start a search
    // for the other animal.
    number.on_leave([this, is_in_use] {
        if (is_in_use()) number_left();
    });
    return row({number, button("...", [this] { pick(); }).beside(number).enabled_when(is_in_use),
                shown("Кличка", {animal.klich, ORS.name.width}).stretch()});
}

// Button 1 takes its caption from `psvd_n1` and its text from `psvd_t1`. The caption is read once,
// here, but the text at each click, when it replaces the whole of the owner's text.
Button& SvdForm::preset_button(int number) {
    const auto setting = [this, number](const char* name) {
        return session.settings.text(name + QString::number(number));
    };
    return button(setting("psvd_n"), [this, setting] { gsp_ = setting("psvd_t"); });
}

void SvdForm::number_left() {
    Chosen& animal = chosen();
    const QString typed = animal.vv_nom.trimmed();
    // Without a number the name goes too, which disables the certificate button.
    if (typed.isEmpty()) return animal.klich.clear();
    const Decimal number = Decimal::leading(typed);
    const Table animals = orsek()[animal_table(kind())];
    // Only text that is exactly a whole number is looked up. "0123" reads as 123, which is spelled
    // differently, so the picker opens instead.
    const Row first = number.to_text(0) == typed ? animals.find(ORS.ind_n, number) : Row();
    if (!first) return pick();
    // Of several animals with one number, the one that was picked stays.
    if (!AnimalKey{animal.klich, number}.first_in(animals)) animal.klich = first[ORS.name];
}

// If the picker gives no row, the earlier choice stays untouched.
void SvdForm::pick() {
    if (const Row animal = AnimalPicker(desktop, orsek(), kind(), chosen().vv_nom.trimmed()).ask())
        chosen() = {animal[ORS.ind_n].to_text(0), animal[ORS.name]};
}

// The file is written before the question is asked; the answer only decides whether it is opened.
void SvdForm::write_certificate() {
    const QString path =
        kt_x(session, {kind(), chosen().klich.trimmed(), Decimal::leading(chosen().vv_nom), gsp_.trimmed()});
    if (dialogs.ask("Відкрити файл \"" + path + "\" в програмі Excel?"))
        dialogs.open_outside(session.host.host_path(path));
}

}  // namespace kriostor
