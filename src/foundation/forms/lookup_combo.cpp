/*
 * Lets a field that stores a directory code be filled by typing or choosing a name. complete()
 * offers a matching entry as the user types and sets typed_; store() then has code_for() turn the
 * text into a code, from the list or, for an unknown name, through the Cbf dialog. While typed_ is
 * set, show_value() leaves the text alone. The small dialog behind vib_napr() stands apart from
 * this.
 */
#include "foundation/forms/lookup_combo.h"

#include "foundation/lookup.h"
#include "hv_lib/windows.h"
#include "platform/text/strings.h"

namespace kriostor {
namespace {

/// Asks whether a typed name is a new entry or the correction of one.
class Cbf : public FmBlank {
public:
    // The correction starts on the entry that the field holds now.
    Cbf(Windows& windows, const std::vector<Choice>& choices, const Value& old_value, const QString& typed)
        : FmBlank(windows, "Ввод нового запису або виправлення"), entry(old_value.text()) {
        const auto correcting = [this] { return is_correction(); };
        set_body(column({
            option_group({}, kind_, {"Новий запис", "Виправлення"}, Qt::Horizontal),
            drop_down("Даний елемент списку", {entry, 8}, [choices] { return choices; })
                .width(36)
                .visible_when(correcting),
            label([this] { return is_correction() ? "замінити на:" : "Створити новий запис:"; }),
            shown(
                {}, [typed] { return typed; }, 58)
                .bold(),
            choice_buttons({}, "OK"),
        }));
    }

    // The options count from 1, in the order they are listed.
    bool is_correction() const { return kind_ == 2; }

    QString entry;  ///< the code of the entry to correct

private:
    int kind_ = 1;
};

class VibNapr : public FmBlank {
public:
    explicit VibNapr(Windows& windows) : FmBlank(windows, "Напрямок") {
        set_body(column({label("Вибір напрямку продуктивності").bold(), option_group({}, napr, {"Молочний", "М'ясний"}),
                         row({spring(), button("Зробити вибір", [this] { accept(); }).picture("ok")})}));
    }

    // 1 is "Молочний", shown as the first choice, and 2 is "М'ясний".
    int napr = 1;
};

}  // namespace

std::vector<Choice> choices_of(Tables& tables, const TableDef& directory) {
    const Table entries = tables[directory];
    const FieldName name = name_field(directory);
    std::vector<Choice> choices;
    // The order is kept in a variable of the loop so that it lives until the last row is read.
    for (const auto order = entries.order({Column{name}}); const int recno : *order) {
        const Row entry = entries.at(recno);
        choices.push_back({entry[directory.name], entry[name].text()});
    }
    return choices;
}

Cb::Cb(FmBlank& form, const QString& label, Binding binding, const TableDef& directory)
    : Chained(form, label, std::move(binding),
              [&form, directory] { return choices_of(form.windows().tables(), directory); }),
      directory_(directory) {
    tip("Вилучення елементу списку - CTRL+DEL");
    combo_->setStatusTip(combo_->toolTip());
    combo_->setEditable(true);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    // A typed name cannot grow longer than the directory's name column.
    if (const Column* name = form.windows().tables()[directory].structure().find(name_field(directory))) {
        combo_->lineEdit()->setMaxLength(name->width);
    }
    // Qt's own completer would change the same text as complete().
    combo_->setCompleter(nullptr);
    // textEdited comes only from the user's typing, so the setEditText() in complete() does not
    // call it again.
    QObject::connect(combo_->lineEdit(), &QLineEdit::textEdited, combo_,
                     [this](const QString& text) { complete(text); });
    // A name picked from the list needs no search in store().
    QObject::connect(combo_, &QComboBox::activated, combo_, [this] { typed_ = false; });
    key(Qt::CTRL | Qt::Key_Delete, [this] { delete_shown(); });
}

Cb& Cb::choose_only() {
    combo_->setEditable(false);
    return *this;
}

Cb& Cb::asking(FieldName nfield, std::function<Value()> nform) {
    // `nform` is run only when a new entry is about to be added.
    ask_more_ = [nfield, nform] { return FieldValues{{nfield, nform()}}; };
    return *this;
}

/// While a name grows, the rest of the first entry that begins so is offered, selected.
void Cb::complete(const QString& text) {
    // With "кор" typed, "корова" shows with "ова" selected. Backspace removes the selection and
    // leaves 3 letters, no more than before, so the offer does not come straight back.
    const bool has_grown = !typed_ || text.size() > typed_length_;
    typed_ = true;
    typed_length_ = text.size();
    const auto begins_so = [&](const Choice& each) { return each.text.startsWith(text, Qt::CaseInsensitive); };
    const auto entry = std::ranges::find_if(choices_, begins_so);
    completed_ = has_grown && !text.isEmpty() && entry != choices_.end();
    if (!completed_) return;
    combo_->setEditText(text + entry->text.mid(text.size()));
    // The length reaches past the end of the text; Qt stops the selection at the last letter.
    combo_->lineEdit()->setSelection(static_cast<int>(text.size()), static_cast<int>(entry->text.size()));
}

void Cb::show_value() {
    if (typed_) return;
    const QString before = combo_->currentText();
    DropDown::show_value();
    // A long name is shown from its beginning; an unchanged text keeps its cursor.
    if (combo_->isEditable() && combo_->currentText() != before) combo_->lineEdit()->setCursorPosition(0);
}

void Cb::drop_typing() {
    // Cleared first, or show_value() would return at once.
    typed_ = false;
    show_value();
    // When the current index has not changed, Qt leaves the typed text standing, so it is replaced
    // here.
    combo_->setEditText(combo_->itemText(combo_->currentIndex()));
}

void Cb::take_focus() {
    combo_->setFocus(Qt::OtherFocusReason);
    // Unfinished typing is not selected, or the next key would wipe it.
    if (combo_->isEditable() && !typed_) combo_->lineEdit()->selectAll();
}

bool Cb::store() {
    if (!typed_) return true;
    // Runs before drop_typing(), which replaces the typed text. After a cancelled dialog the old
    // value is set again and its name returns.
    binding_.set(code_for(without_trailing_blanks(combo_->currentText())));
    drop_typing();
    changed();
    return true;
}

Value Cb::code_for(const QString& name) {
    if (is_blank(name)) return QString();
    // The list completes a name blind to case, and leaves the typed letters as they are.
    const Qt::CaseSensitivity letter_case = completed_ ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // "КОР" completed to "КОРова" finds "Корова". The same letters typed without an offer do not,
    // and lead to the dialog, where the case can be corrected.
    const auto listed =
        std::ranges::find_if(choices_, [&](const Choice& each) { return each.text.compare(name, letter_case) == 0; });
    if (listed != choices_.end()) return listed->value;

    Tables& tables = form_.windows().tables();
    Cbf dialog(form_.windows(), choices_, binding_.get(), name);
    if (!dialog.exec()) return binding_.get();
    if (!dialog.is_correction()) return add_entry(tables, directory_, name, ask_more_ ? ask_more_() : FieldValues());
    // The entry may have been deleted while the dialog was open; the field then keeps its value.
    if (!entry_of(tables, directory_, dialog.entry)) return binding_.get();
    // Goes by the old name. The field then takes the code of the corrected entry, which need not
    // be the one it held.
    rename_entries(tables, directory_, name_of(tables, directory_, dialog.entry), name);
    return dialog.entry;
}

void Cb::delete_shown() {
    const QString name = combo_->itemText(combo_->currentIndex());
    Windows& windows = form_.windows();
    if (name.isEmpty() || !windows.dialogs().ask("Ви хочете витерти запис:\n" + name + "?", "Знищення запису")) return;
    delete_entries(windows.tables(), directory_, name);
    // Read anew, since choices_ was loaded before the deletion. The field moves to the first entry
    // left, or is emptied when there is none.
    const std::vector<Choice> left = source_();
    binding_.set(left.empty() ? QString() : left.front().value);
    changed();
}

int vib_napr(Windows& windows) {
    VibNapr dialog(windows);
    // 0 means that the dialog was left without a choice.
    return dialog.exec() ? dialog.napr : 0;
}

}  // namespace kriostor
