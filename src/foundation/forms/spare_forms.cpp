#include "foundation/forms/spare_forms.h"

#include <QProgressBar>

#include "hv_lib/look.h"

namespace kriostor {
namespace {

class ProgressLine : public Control {
public:
    explicit ProgressLine(FmBlank& form) : Control(form, new QProgressBar, {}, When::always) { takes_focus_ = false; }

private:
    void show_value() override {
        auto& ln = static_cast<Ln&>(form_);
        auto& bar = static_cast<QProgressBar&>(*widget_);
        bar.setMaximum(std::max(ln.val1, 1));
        bar.setValue(ln.val1 > 0 ? ln.val0 : 0);
        if (!ln.titl.isEmpty()) ln.setWindowTitle(ln.titl);
    }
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
        workshops_.source->on_change([this] { offer_subdivisions(); });
    }
    tabs.emplace_back("Підрозділи",
                      page(subdivisions_, {"Вибрати підрозділ", "Вибрати всі підрозділи", "Відмінити вибір підрозділу"},
                           "Якщо список пустий - створюється звіт по всіх підрозділах"));
    set_body(column({pages(tabs), choice_buttons({}, "Звіт")}));
    offer_subdivisions();
}

Item Pf::page(Picking& picking, const QStringList& tips, const QString& hint) {
    const auto list = [&](std::vector<Row>& rows) -> Grid& {
        return grid(rows, {{{}, Column{picking.name}, 30}}).without_header();
    };
    Grid& source = list(picking.offered).with_placeholder();
    Grid& target = list(picking.chosen);
    picking.source = &source;
    const auto take = [&picking, &source] { picking.choose(source.current()); };
    const auto take_all = [&picking] {
        for (const Row& row : picking.offered) picking.choose(row);
    };
    const auto give_back = [&picking, &target] {
        if (target.current()) picking.chosen.erase(picking.chosen.begin() + target.current_index());
    };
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
    subdivisions_.offered = rows_if_found(tables, "PODR");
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
    if (row && chosen.size() < most && !names().contains(row[name].text())) chosen.push_back(row);
}

Item seek_box(FmBlank& form, QString& text, Action search_wider) {
    Box& box = form.field({}, {text, 60}).stretch().tip("Пошук");
    return row({box, form.button("...", std::move(search_wider)).beside(box).tip("Розширений пошук")});
}

Grid& grdplat(FmBlank& form, WorkTable& platvx, Decimal& total) {
    const QStringList headers = {
        "Підр", "Таб.№", "Прізвище, ім'я, по-батькові", "До видачі", "Видано", "Видано", "На відом", "Стала сума"};
    const auto add_up = [&platvx, &total](Row&) {
        total = kriostor::total(platvx, "zp");
        return true;
    };
    std::vector<GridColumn> columns;
    for (int place = 0; place < headers.size(); ++place) {
        const GridColumn column(headers[place], platvx.structure().columns().at(place));
        columns.push_back(place < 3 ? column : column.editable(add_up));
    }
    return form.grid(platvx.rows, std::move(columns));
}

}  // namespace kriostor
