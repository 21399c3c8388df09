/*
 * Shows countries, regions, districts, farms and points as linked lists, either to choose a point
 * or to launch reports on a branch. A change of row runs follow(), which refills the list below
 * and then the ones under it; fill() asks the list above for the parent, so levels must be filled
 * from the top down. A role with a report makes the form a launcher: it has no grid for the
 * points, so lists_ is tested for null there, though items_ is still filled. Completed edits end
 * in changed() or go_to(), which read the lists again.
 */
#include "directories/forms/organisations_form.h"

#include <QMenu>

#include "directories/forms/farm_card.h"
#include "directories/forms/farm_search_form.h"
#include "platform/host/keyboard.h"

namespace kriostor {
namespace {

struct LevelTexts {
    const char* tip;
    const char* adding;
    const char* renaming;
    const char* removing;
    const char* report;
};

// The entries stand in the order of Level and the strings in the order of the members of
// LevelTexts. A farm has no texts for adding or renaming because its card does both, and a point
// has none for a report because launchers have no points.
constexpr PerLevel<LevelTexts> texts{{{
    {"Вибір країни", "Ввод нової назви країни", "Виправлення назви країни", "Витерти запис", "Звіт по країні"},
    {"Вибір області (Z - зона обслуговування)", "Ввод нової назви області", "Виправлення назви області",
     "Витерти запис", "Звіт по області"},
    {"Вибір району", "Ввод нової назви  району", "Виправлення назви району", "Витерти запис", "Звіт по району"},
    {"Вибір господарства", "", "", "Витерти господарство?", "Звіт по господарству"},
    {"Вибір пункту", "Ввод нової назви пункту", "Виправлення назви пункту", "Витерти пункт", ""},
}}};

// The code of a row that is in no table: fill() puts it first among a launcher's countries. Being
// a new row, it gives "" from code() and an empty filter in run_report(), so the report is not
// narrowed to a branch.
constexpr const char* all_countries_code = "9999";

/// `corn`: asks for a name; "" when none is given.
class Corn : public Form {
public:
    Corn(Desktop& desktop, const QString& prompt, const TextField& shape, QString name)
        : Form(desktop, " "), name_(std::move(name)) {
        Box& box = field({}, {name_, shape.width}).width(44).key(Qt::Key_Return, [this] { accept(); });
        set_body(column({label(prompt).bold(), box.stretch(), choice_buttons({}, "OK")}));
    }
    QString ask() { return exec() ? name_.trimmed() : QString(); }

private:
    QString name_;
};

std::vector<GridColumn> columns_for(Level level) {
    std::vector<GridColumn> columns = {{{}, levels[level].name, level < Level::farm ? 24 : 44}};
    if (level == Level::region)
        columns.emplace_back(
            "", [](const Row& row) { return row[OBL.zo] ? "Z" : ""; }, 2);
    if (level == Level::farm)
        columns.emplace_back(
            "", [](const Row& row) { return row[GOSP.pp] == 1 ? "ПС" : ""; }, 3);
    return columns;
}

}  // namespace

void corgp_report(Desktop& desktop, TreeReport report) {
    Corgp(desktop, {.report = [&report](const TreeFilter& filter, const ActOptions&) { report(filter); }}).exec();
}

void corgp_act_report(Desktop& desktop, ActReport report) {
    Corgp(desktop, {.report = std::move(report), .with_act_options = true}).exec();
}

Corgp::Corgp(Desktop& desktop, Role role)
    : Form(desktop, "INS - ввод нового запису; + - виправлення;  DEL - вилучення"), role_(std::move(role)) {
    for (const Level level : all_levels) use(levels[level].table);
    const Item upper = column({make_list(Level::country), make_list(Level::region)});
    const Item districts = make_list(Level::district);
    Items lower = {make_list(Level::farm)};
    if (!launches()) lower.push_back(make_list(Level::point));
    if (role_.with_act_options) lower.push_back(act_options());
    set_body(column({row({upper, districts, column(lower)}), buttons()}));

    key_ukr();
    const TreePosition usual = default_position(session);
    const Place start = place_of(tables, role_.start_point);
    // A launcher begins with an empty position, so fill() falls back to the first rows and the row
    // of all countries is highlighted. Otherwise the start point wins if its place is whole, and
    // the usual position stands in when it is not.
    go_to(launches() ? TreePosition() : start.is_whole() ? position_of(start) : usual);
    lists_[launches() ? Level::country : Level::region]->focus();
}

Item Corgp::make_list(Level level) {
    const bool is_short = level == Level::country || level == Level::point;
    Grid& list = *(lists_[level] = &grid(items_[level], columns_for(level)));
    list.without_header().with_placeholder().lines(is_short ? 3 : 12).tip(texts[level].tip);
    list.on_change([=, this] { follow(level); })
        .on_enter([=, this] {
            zvt_ctrl_ = std::min(level, Level::farm);
            if (level == Level::country) key_ukr();
        })
        .key(Qt::Key_Return, [=, this] { go_down(level); })
        .key(Qt::Key_Insert, [=, this] { add(level); })
        .key(Qt::Key_Plus, [=, this] { edit(level); })
        .key(Qt::Key_Delete, [=, this] { remove(level); })
        .key(Qt::Key_F5, [=, this] { run_report(level); });
    if (level != Level::country) list.key(Qt::Key_Escape, [=, this] { lists_[above(level)]->focus(); });
    if (level == Level::region) list.key(Qt::Key_Asterisk, [this] { switch_zone(); });
    if (level == Level::farm) list.on_activate([this] { role_.plIS_GOSP ? choose() : edit(Level::farm); });
    if (level == Level::point) list.on_activate([this] { choose(); });

    QWidget* view = list.widget();
    if (is_short) view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this,
            [=, this](QPoint place) { menu_of(level)->popup(view->mapToGlobal(place)); });
    return column({label(levels[level].word).bold(), list});
}

Item Corgp::act_options() {
    return row({
        column({check_box("Жирний текст", options_.plBold_Text), check_box("Лист", options_.plLetter),
                check_box("Для сліпих", options_.plBLIND)}),
        column({check_box("Друк з параметрами", options_.plPRN_PAR),
                check_box("Друк рахунків в акті", options_.plPRN_RF),
                check_box("Банк по замовчуванню", options_.plBANK_D)}),
    });
}

Item Corgp::buttons() {
    Items items = {
        picture_button("save", "Встановити поточне розташування - по замовчуванню",
                       [this] { set_default_position(session, position()); })
            .skip_tab()
            .enabled_when([this] { return session.user.is_buh; }),
        button("Пошук", [this] { search(); }).picture("search").tip("Пошук по фрагменту назви господарства").skip_tab(),
        spring(),
    };
    if (launches()) {
        items.push_back(shown({}, [this] { return texts[zvt_ctrl_].report; }).width(20));
        items.push_back(
            button("Звіт (F5)", [this] { run_report(zvt_ctrl_); })
                .picture("preview")
                .tip("Правий Click мишкою, чи клавіша F5 на країні (Області, районі чи господарстві) визиває звіт")
                .hot_key(Qt::Key_F5));
    } else {
        items.push_back(button("Пункт", [this] { add_standard_point(); })
                            .picture("add")
                            .tip("Добавити новий пункт \"Пункт\"")
                            .skip_tab()
                            .visible_when([this] { return has_parent(Level::point) && !current(Level::point); }));
        items.push_back(shown("Код пункту", [this] { return code(Level::point); }).width(4));
        items.push_back(
            button("Зробити вибір", [this] { choose(); }).picture("ok").tip("Вибрати виділене господарство"));
    }
    items.push_back(
        button("Закрити форму (ESC)", [this] { close_form(); }).picture("exit").tip("Вийти з форми без вибору"));
    return row(items);
}

QMenu* Corgp::menu_of(Level level) {
    const bool may_change = session.user.is_buh;
    const bool offered = current(level) && (may_change || level == Level::farm);
    // Children are counted in items_, not in a grid, so in a launcher too deletion is disabled for
    // a farm that has points. The items below belong to the highlighted row, which is the one
    // current(level) returns.
    const bool is_childless = level == Level::point || items_[below(level)].empty();
    const bool is_region = offered && level == Level::region;
    const bool in_zone = is_region && current(level)[OBL.zo];

    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Each entry keeps its own copy of the action, because popup() returns at once and the entry
    // is chosen after this method has ended.
    const auto offer = [&](const char* prompt, bool enabled, const Action& action) {
        menu->addAction(prompt, [this, action] { act(action); })->setEnabled(enabled);
    };
    offer("Ввод нового запису", may_change && has_parent(level), [=, this] { add(level); });
    menu->addSeparator();
    offer("Редагування запису", offered, [=, this] { edit(level); });
    menu->addSeparator();
    offer("Вилучення запису", may_change && offered && is_childless, [=, this] { remove(level); });
    menu->addSeparator();
    offer("Добавити до зони обслуговування", is_region && !in_zone, [this] { switch_zone(); });
    offer("Вилучити з зони обслуговування", in_zone, [this] { switch_zone(); });
    menu->addSeparator();
    offer("Звіт", offered && launches(), [=, this] { run_report(level); });
    return menu;
}

std::optional<QString> Corgp::ask() {
    return exec() ? std::optional(code(Level::point)) : std::nullopt;
}

QString Corgp::code(Level level) const {
    const Row item = lists_[level] ? current(level) : Row();
    return item.is_new() ? QString() : item[levels[level].code];
}

TreePosition Corgp::position() const {
    TreePosition position;
    for (const Level level : all_levels) position[level] = code(level);
    // code() gives "" for the row of all countries, so the country is taken from the row itself;
    // go_to() can then highlight "9999" again.
    position[Level::country] = current(Level::country)[COUNTRY.country];
    return position;
}

void Corgp::fill(Level level, const QString& wanted) {
    std::vector<Row>& items = items_[level] = items_under(tables, level, parent(level));
    if (level == Level::country && launches()) {
        items.insert(items.begin(), tables[COUNTRY].new_row(
                                        {{COUNTRY.country, all_countries_code}, {COUNTRY.countrynam, "Bсi країни"}}));
    } else if (level == Level::country && countries_by_name_) {
        sort_rows(items, {COUNTRY.countrynam});
    }
    if (lists_[level] && !lists_[level]->select(levels[level].code, wanted)) lists_[level]->select(0);
}

void Corgp::show_from(Level level, const QString& wanted) {
    fill(level, wanted);
    follow(level);
}

// The recursion through show_from() ends at the points. Moving to another district, for example,
// refills the farms, highlights the first, then refills the points of that farm.
void Corgp::follow(Level level) {
    if (level != Level::point) show_from(below(level));
}

// Fills each level once, top first: fill() for the farms needs the wanted district highlighted
// already. show_from() here would fill the lower lists by their first rows only to replace them.
void Corgp::go_to(const TreePosition& position) {
    for (const Level level : all_levels) fill(level, position[level]);
}

// Once a country has been added, renamed or removed, the countries of a choosing form stay sorted
// by name until the window closes; changes at lower levels do not undo it.
void Corgp::changed(Level level, const QString& wanted) {
    countries_by_name_ |= level == Level::country;
    show_from(level, wanted);
}

void Corgp::add(Level level) {
    if (session.pbase == BaseRole::main || !has_parent(level) || !has_right(session, session.user.is_buh)) return;
    if (level == Level::farm) {
        if (const Row farm = GospForm(desktop, new_farm(tables, parent(level))).ask()) changed(level, farm[GOSP.gosp]);
        return;
    }
    const QString name = Corn(desktop, texts[level].adding, levels[level].name, {}).ask();
    if (!name.isEmpty()) changed(level, add_item(session, level, parent(level), name));
}

void Corgp::add_standard_point() {
    if (!has_right(session, session.user.is_buh)) return;
    changed(Level::point, add_item(session, Level::point, code(Level::farm), "Пункт"));
    lists_[Level::point]->focus();
}

void Corgp::edit(Level level) {
    const QString edited = code(level);
    if (edited.isEmpty()) return;
    if (level == Level::farm) {
        const Row farm = tables[GOSP].find(GOSP.gosp, edited);
        // A farm is read again by its code, and one that has vanished from the table only
        // refreshes the list. A cancelled card leaves the list as it is. This branch stands before
        // the check of rights, so the card opens for users without them too.
        if (!farm || GospForm(desktop, farm).ask()) changed(level, edited);
        return;
    }
    if (!has_right(session, session.user.is_buh)) return;
    const QString old_name = current(level)[levels[level].name];
    const QString name = Corn(desktop, texts[level].renaming, levels[level].name, old_name).ask();
    // Corn gives a trimmed name, so the stored one is trimmed for the comparison: "Київ  "
    // confirmed as it was is not written again.
    if (name.isEmpty() || name == old_name.trimmed()) return;
    rename_item(session, level, edited, name);
    changed(level, edited);
}

void Corgp::remove(Level level) {
    if (code(level).isEmpty() || !has_right(session, session.user.is_buh)) return;
    if (!dialogs.confirm(texts[level].removing, "Знищення запису")) return;
    remove_item(session, level, code(level));
    changed(level);
}

void Corgp::switch_zone() {
    const QString obl = code(Level::region);
    if (obl.isEmpty() || !has_right(session, session.user.is_buh)) return;
    toggle_zone(tables, obl);
    // Refilling from the present position redraws the mark and keeps the rows chosen below;
    // changed() would put the lower lists back on their first rows.
    go_to(position());
}

void Corgp::search() {
    const std::optional<QString> found = GospVyb(desktop).ask();
    if (!found) return;
    go_to(position_of(place_of(tables, *found)));
    lists_[Level::farm]->focus();
}

// Return moves one list down and does the form's job at the bottom: it chooses on a point, and in
// a launcher, where no list lies below the farms, it runs the report.
void Corgp::go_down(Level level) {
    if (level == Level::point) return choose();
    lists_[below(level)] ? lists_[below(level)]->focus() : run_report(level);
}

// A farm without points gives an empty code here, so the form stays open and ask() never returns
// an empty point code.
void Corgp::choose() {
    if (!code(Level::point).isEmpty()) accept();
}

// F5 is bound to the lists in both kinds of form, so without a report in the role it does nothing.
void Corgp::run_report(Level level) {
    const Row item = current(level);
    if (launches() && item) role_.report(item.is_new() ? TreeFilter() : TreeFilter::of(level, item), options_);
}

}  // namespace kriostor
