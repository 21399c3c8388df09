/*
 * Two developer tools share one modal list, which narrows a set of names as the user types and
 * hands back a single string. The table browser fills it with the declared tables, the command
 * runner with the desktop's plain command names. Both take an empty string as no answer and do
 * nothing.
 */
#include "shell/forms/developer_forms.h"

#include "foundation/forms/browse_form.h"
#include "schema/all_tables.h"

namespace kriostor {
namespace {

constexpr TextField name("name", 40);

/// Offers the names that hold what is typed. When none does, the typed text itself is the answer.
class NameForm : public Form {
public:
    NameForm(Desktop& own, const QString& caption, QStringList names)
        : Form(own, caption), names_(std::move(names)), list_(grid(offered_.rows, {{"", name}})) {
        names_.sort();
        set_body(column({field("Назва", {typed_, 80}).live().on_change([this] { offer(); }),
                         list_.without_header().lines(14).on_activate([this] { accept(); }), choice_buttons()}));
        offer();
    }

    // A listed name wins over the typed text: with GOSP and PKT on offer, "pk" answers PKT, while
    // "xyz" matches neither and is returned as typed.
    QString ask() { return !exec() ? QString() : list_.current() ? list_.current()[name] : typed_.trimmed(); }

private:
    void offer() {
        offered_.rows.clear();
        for (const QString& each : names_.filter(typed_.trimmed(), Qt::CaseInsensitive))
            offered_.append({{name, each}});
        list_.select(0);
    }

    QStringList names_;
    QString typed_;
    // Must stand before list_, whose grid is built over these rows.
    WorkTable offered_{"NAMES", {name}};
    Grid& list_;
};

}  // namespace

void browse_any_table(Desktop& desktop) {
    QStringList names;
    for (const TableDef& table : all_tables()) names << table.name;
    const QString chosen = NameForm(desktop, "Переглянути таблицю", names).ask();
    if (chosen.isEmpty()) return;
    const TableDef* declared = declared_table(chosen);
    desktop.show(std::make_unique<BrowseForm>(desktop, declared ? TableRef(*declared) : TableRef(chosen),
                                              BrowseForm::Access::editable));
}

void run_any_command(Desktop& desktop) {
    // The bytes stay in a local because the command holds a raw pointer into them while it runs.
    const QByteArray chosen = NameForm(desktop, "Виконати команду", desktop.commands.plain_names()).ask().toUtf8();
    if (!chosen.isEmpty()) desktop.commands.run(Command<>{chosen.constData()});
}

}  // namespace kriostor
