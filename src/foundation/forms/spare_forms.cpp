/*
 * Supplies a progress window, a dialog for picking workshops and subdivisions, and helpers for a
 * shortcut menu, printing, searching and a pay-out list. In the picking dialog each tab works on
 * one Picking, whose offered and chosen rows are shown in two grids; buttons, activation and
 * dragging all change it through the same actions. The current workshop decides which subdivisions
 * are offered. Controls are bound to their data by reference, so the data must outlive the form
 * that shows it.
 */
#include "foundation/forms/spare_forms.h"

#include <QFile>
#include <QMenu>
#include <QProgressBar>

#include "hv_lib/look.h"

namespace kriostor {
namespace {

// Reads its figures from the form each time it is shown, so the job only has to set the members of
// Ln. The cast requires that form to be an Ln.
class ProgressLine : public Control {
public:
    explicit ProgressLine(FmBlank& form) : Control(form, new QProgressBar, {}, When::always) { takes_focus_ = false; }

private:
    void show_value() override {
        auto& ln = static_cast<Ln&>(form_);
        auto& bar = static_cast<QProgressBar&>(*widget_);
        // A QProgressBar with both limits at 0 shows an endless busy animation, so the maximum is
        // at least 1. With 3 done of 12 the bar stands at a quarter.
        bar.setMaximum(std::max(ln.val1, 1));
        bar.setValue(ln.val1 > 0 ? ln.val0 : 0);
        if (!ln.titl.isEmpty()) ln.setWindowTitle(ln.titl);
    }
};

/// Runs an action when the mouse is pressed in one list and released in another.
class Dragging : public QObject {
public:
    // The form is the QObject parent and deletes this object, which is why the callers of `new`
    // keep no pointer.
    Dragging(FmBlank& form, const Grid& from, const Grid& to, Action drop)
        : QObject(&form), form_(form), target_(*to.widget()), drop_(std::move(drop)) {
        // A scroll area gets its mouse events in the viewport, so a filter on the widget itself
        // would miss them.
        static_cast<QAbstractScrollArea*>(from.widget())->viewport()->installEventFilter(this);
    }

private:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonRelease) return false;
        // Qt sends the release to the widget where the button was pressed, even when the mouse is
        // elsewhere. The place is therefore taken in screen coordinates and mapped into the other
        // list.
        const QPoint place = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        if (target_.rect().contains(target_.mapFromGlobal(place))) form_.act(drop_);
        // The event is passed on, so that the list still ends its own handling of the press.
        return false;
    }

    FmBlank& form_;
    QWidget& target_;
    Action drop_;
};

/// The payroll program's tables are not part of an installation.
std::vector<Row> rows_if_found(Tables& tables, const QString& name) {
    return tables.exists(TableRef(name)) ? tables[TableRef(name)].rows() : std::vector<Row>();
}

}  // namespace

Ln::Ln(Desktop& desktop) : Form(desktop, "ЛІНІЯ") {
    set_body(column({make<ProgressLine>(), shown(
                                               {}, [this] { return nfile; }, 50)}));
}

Pf::Pf(Desktop& desktop, bool with_workshops) : Form(desktop, "Вибір підрозділів") {
    std::vector<std::pair<QString, Item>> tabs;
    if (with_workshops) {
        workshops_.offered = rows_if_found(tables, "ZEX");
        tabs.emplace_back("Цехи", page(workshops_, {"Вибрати цех", "Вибрати всі цехи", "Відмінити вибір цеху"},
                                       "Якщо список пустий - створюється звіт по всіх цехах"));
        // Connected after page(), which sets `source`. Each move to another workshop lists the
        // subdivisions anew.
        workshops_.source->on_change([this] { offer_subdivisions(); });
    }
    tabs.emplace_back("Підрозділи",
                      page(subdivisions_, {"Вибрати підрозділ", "Вибрати всі підрозділи", "Відмінити вибір підрозділу"},
                           "Якщо список пустий - створюється звіт по всіх підрозділах"));
    set_body(column({pages(tabs), choice_buttons({}, "Звіт")}));
    offer_subdivisions();
}

// The grids and handlers keep references to `picking`, so it must be a member of the dialog and
// not a local.
Item Pf::page(Picking& picking, const QStringList& tips, const QString& hint) {
    const auto list = [&](std::vector<Row>& rows) -> Grid& {
        return grid(rows, {{{}, Column{picking.name}, 30}}).without_header();
    };
    Grid& source = list(picking.offered).with_placeholder();
    Grid& target = list(picking.chosen);
    picking.source = &source;
    const auto take = [&picking, &source] { picking.choose(source.current()); };
    const auto take_all = [&picking] {
        // choose() skips duplicates and stops at the limit: of 30 subdivisions offered, the first
        // 25 distinct names are taken if none was chosen before.
        for (const Row& row : picking.offered) picking.choose(row);
    };
    const auto give_back = [&picking, &target] {
        // Without a current row there is no valid index to erase.
        if (target.current()) picking.chosen.erase(picking.chosen.begin() + target.current_index());
    };
    new Dragging(*this, source, target, take);
    new Dragging(*this, target, source, give_back);
    return column({
        row({source.on_activate(take),
             column({picture_button("next", tips[0], take), picture_button("last", tips[1], take_all),
                     picture_button("previous", tips[2], give_back),
                     picture_button("first", "Відмінити вибір повністю", [&picking] { picking.chosen.clear(); })}),
             target.on_activate(give_back)}),
        label(hint).coloured(colour::faint),
    });
}

void Pf::offer_subdivisions() {
    // Read in full each time, because the filter below removes the rows of other workshops. Rows
    // already chosen are untouched, so choices from several workshops add up.
    subdivisions_.offered = rows_if_found(tables, "PODR");
    // Without the workshops tab there is no source grid, and all subdivisions stay on offer.
    if (!workshops_.source) return;
    const Value zex = workshops_.source->current()["zex"];
    std::erase_if(subdivisions_.offered, [&](const Row& row) { return row["zex"] != zex; });
}

QStringList Pf::Picking::names() const {
    QStringList all;
    for (const Row& row : chosen) all << row[name].text();
    return all;
}

void Pf::Picking::choose(const Row& row) {
    // Rows are compared by name, so two entries with the same name count as one. An empty row, as
    // from an empty list, is ignored.
    if (row && chosen.size() < most && !names().contains(row[name].text())) chosen.push_back(row);
}

void pop(FmBlank& form, QPoint screen_place, const Action& choose, const Action& add, const Action& help) {
    // popup() returns at once, so the menu must live on the heap; it deletes itself when closed.
    // For the same reason each handler holds its own copy of the action.
    auto* menu = new QMenu(&form);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto offer = [&](const char* prompt, const Action& action) {
        return menu->addAction(prompt, [&form, action] { form.act(action); });
    };
    if (choose) offer("Вибрати запис", choose);
    if (add) offer("Новий запис", add);
    menu->addSeparator();
    if (help) offer("Help", help)->setStatusTip("Виклик швидкої допомоги");
    menu->popup(screen_place);
}

void iPrint(Desktop& desktop, const TableDef& table) {
    // Only the first eight characters of the table's name count: a table called "directories"
    // would use the layout "director".
    QString layout = QString(table.name).left(8);
    if (!QFile::exists(":/layouts/" + layout + ".json")) {
        layout = desktop.dialogs().file_to_open("Select a report to print:", "*.json");
    }
    // The user cancelled the choice of a layout.
    if (layout.isEmpty()) return;
    // The preview gets its own copy of the rows, moved into it below.
    WorkTable rows(table);
    for (const Row& row : desktop.tables()[table]) rows.append_copy(row);
    desktop.preview({layout, std::move(rows)});
}

Item seek_box(FmBlank& form, QString& text, Action search_wider) {
    Box& box = form.field({}, {text, 60}).stretch().tip("Пошук");
    return row({box, form.button("...", std::move(search_wider)).beside(box).tip("Розширений пошук")});
}

Grid& grdplat(FmBlank& form, WorkTable& platvx, Decimal& total) {
    const QStringList headers = {
        "Підр", "Таб.№", "Прізвище, ім'я, по-батькові", "До видачі", "Видано", "Видано", "На відом", "Стала сума"};
    const auto add_up = [&platvx, &total](Row&) {
        // Qualified, because the parameter `total` hides the function of that name. The sum is
        // taken over the whole table after an edit; building the list does not set it.
        total = kriostor::total(platvx, "zp");
        return true;
    };
    std::vector<GridColumn> columns;
    for (int place = 0; place < headers.size(); ++place) {
        // Headers and fields are paired by position, so the table needs at least eight columns in
        // this order.
        const GridColumn column(headers[place], platvx.structure().columns().at(place));
        // The first three columns, which identify the person, are read-only; the other five can be
        // edited and renew the total.
        columns.push_back(place < 3 ? column : column.editable(add_up));
    }
    return form.grid(platvx.rows, std::move(columns));
}

}  // namespace kriostor
