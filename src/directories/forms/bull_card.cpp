/*
 * Shows and edits one bull of BULL, in a full or a reduced layout that is fixed when the form is
 * built. The frames bind their boxes to the current record, and leaving some of them trims or
 * recomputes related fields. While the frames are built, the boxes that must be filled are
 * gathered in requirements_, which may_save() later walks through. Prices are kept apart in
 * prices_: they are loaded with each record shown and take part in the same transaction as the
 * bull when it is written or erased.
 */
#include "directories/forms/bull_card.h"

#include "directories/bulls.h"
#include "directories/forms/pickers.h"
#include "directories/stock_lists.h"
#include "foundation/forms/lookup_combo.h"
#include "foundation/free_codes.h"
#include "foundation/lookup.h"
#include "foundation/menu_commands.h"
#include "schema/subsidies_tables.h"

namespace kriostor {
namespace {

constexpr int last_reduced_year = 2005;

// The choices pair the stored code with the name, in order of code. A database without the D_DOT
// table gives an empty list instead of a failed read.
std::vector<Choice> subsidy_categories(Tables& tables) {
    std::vector<Row> categories = tables.exists(D_DOT) ? tables[D_DOT].rows() : std::vector<Row>();
    sort_rows(categories, {D_DOT.d_dot});
    std::vector<Choice> choices;
    for (const Row& category : categories) choices.push_back({category[D_DOT.d_dot], category[D_DOT.name1]});
    return choices;
}

}  // namespace

BullForm::BullForm(Desktop& desktop)
    : DocumentForm(desktop, "Довідник бугаїв-плідників", BULL),
      reduced_(session.nyear <= last_reduced_year),
      prices_(*this, desktop, PricedProduct::semen, BULL.cena),
      seller_(*this, desktop,
              {.taken =
                   [this] {
                       // A place without a point leaves kod_e as it is.
                       const Place seller = seller_.place();
                       if (seller.point) record.set(BULL.kod_e, origin_of(seller, session.settings));
                   },
               .may_be_empty = true}) {
    prepare_bulls(session);
    child(prices_.buffer());
    if (reduced_) {
        set_body(
            windowTitle(),
            {names(), row({breeding(), papers()}), row({subsidy(), group("Ціна", {field("Ціна, грн", BULL.cena)})})},
            tools());
    } else {
        set_body(windowTitle(),
                 {names(), row({breeding(), papers(), prices_.panel()}), row({subsidy(), seller_.panel("Де куплений")}),
                  codes_and_treatments()},
                 tools());
    }
}

// Returns the control it was given, so that a call can wrap a box right where the box is laid out.
// The order of the calls is the order in which may_save() checks. The address of the control is
// kept, so the control must live as long as the form.
Control& BullForm::required(Control& control, const TextField& field, const QString& words) {
    requirements_.push_back({&control, field, words});
    return control;
}

Item BullForm::names() {
    Box& nom =
        field("Номер бугая", BULL.nom).bold().on_leave([this] { record.set(BULL.nom, record[BULL.nom].trimmed()); });
    Box& klich = field("Кличка", BULL.klich).bold().stretch().on_leave([this] {
        record.set(BULL.klich, record[BULL.klich].trimmed());
        // The sort name is derived again each time the name box is left, which replaces whatever
        // klichd held. The reduced card has no box for klichd and leaves the field alone.
        if (!reduced_) record.set(BULL.klichd, short_name(record[BULL.klich]));
    });
    Items boxes = {required(nom, BULL.nom, "номер бугая-плідника."),
                   required(klich, BULL.klich, "кличку бугая-плідника.")};
    if (!reduced_) {
        boxes.push_back(field("Для сортування", BULL.klichd).tip("Кличка - для сортування (без скорочень на початку)"));
        boxes.push_back(shown("Код", BULL.bull).code());
    }
    return row(boxes);
}

Item BullForm::breeding() {
    const auto lookup = [this](const QString& label, const TextField& code, const TableDef& table) -> Cb& {
        return make<Cb>(label, bound(code), table);
    };
    // Unlike the other lookups, this one is tied to POR.napr, whose value comes from vib_napr().
    Cb& breed = lookup("Порода", BULL.por, POR).asking(POR.napr, [this] { return vib_napr(desktop); });
    Items lines = {
        required(breed, BULL.por, "породу."),
        required(lookup("Клас", BULL.klas, KLAS), BULL.klas, "клас."),
        required(lookup("Лінія", BULL.line, LINE), BULL.line, "лінію."),
        required(lookup("Оцінка за якістю\nпотомства", BULL.ocen, OCEN), BULL.ocen, "оцінку."),
    };
    // Purity is shown on both cards but must be filled only on the full one, so the reduced card
    // has six required fields and the full one seven.
    Control& purity = lookup("Породність", BULL.blood, BLOOD);
    if (!reduced_) required(purity, BULL.blood, "породність.");
    lines.insert(lines.end(), {purity, lookup("Масть", BULL.mast, MAST), lookup("Група", BULL.skotn, SKOTN)});
    return group("Походження", lines);
}

Item BullForm::papers() {
    const auto check_concentration = [this] {
        // Both ends are allowed: 10 and 25 pass, 9 and 26 are refused with the warning. Zero is
        // refused too.
        const bool is_valid = record[BULL.konc] >= 10 && record[BULL.konc] <= 25;
        if (!is_valid) dialogs.warn("Діапазон вводу може бути від 10 до 25!");
        return is_valid;
    };
    Items page = {field(reduced_ ? "Сторінка в каталозі" : "Стор. в катал", BULL.st_kat)};
    if (!reduced_) {
        page.push_back(
            check_box("Не вкл. в каталог", BULL.kat_no).tip("При формаванні каталогу даного бугая ігнорувати"));
    }
    Items lines = {
        row({field("Концентрація", BULL.konc).check(check_concentration), field("Рік постановки", BULL.god_ocen)}),
        row({field("Ідентифікаційний код", BULL.id_cou).width(3), field({}, BULL.id_kod)}),
        row({label("Племінна цінність бугая"), field("СІ", BULL.lpi).width(7), field("ПІ", BULL.pi).width(7)}),
        field("Племсвідоцтво", BULL.plem_sv).stretch(),
        row(page),
    };
    if (!reduced_) lines.push_back(field("Наказ про допуск\nдо відтворення", BULL.nakaz).width(20).stretch());
    return group("Племінні дані", lines);
}

Item BullForm::subsidy() {
    Items lines;
    if (!reduced_) {
        // The box stores only the category's code; its row is looked up at the moment of the
        // choice, because the subsidy fields are filled from that row.
        const auto chosen = [this] { take_subsidy_category(record, entry_of(tables, D_DOT, record[BULL.d_dot])); };
        // Withdrawing is treated as typing an amount of 0: it goes through the same function as
        // leaving the amount box, so whatever follows from dot_a is handled in one place.
        const auto withdraw = [this] { take_subsidy_rate(record.set(BULL.dot_a, 0)); };
        lines.push_back(row({
            drop_down("Категорія", BULL.d_dot, [this] { return subsidy_categories(tables); })
                .width(38)
                .on_change(chosen),
            button("Х", withdraw).tip("Вилучити дотацію").when(When::editing).skip_tab(),
        }));
    }
    // The subsidy can be entered as an amount or as a percentage. Each box hands the record to its
    // own function on leaving, so the box left last decides; dot is only displayed.
    lines.push_back(row({
        field("Дотація, грн", BULL.dot_a).width(7).on_leave([this] { take_subsidy_rate(record); }),
        field("Відсоток, %", BULL.prc_dot).width(7).on_leave([this] { take_subsidy_percentage(record); }),
        shown("Дотація, грн", BULL.dot).width(7).bold(),
    }));
    lines.push_back(check_box("Допущений до використання", BULL.dopusk));
    return group("Дотація", lines);
}

Item BullForm::codes_and_treatments() {
    Memo& treatments = memo("Ветобробки", BULL.vetobr, 2).tip("Ветобробки");
    // Both counters appear only while the memo has the focus. The callbacks outlive this method,
    // which works because the captured reference is to the memo control itself and not to a local
    // variable, while `count` is copied into the label.
    const auto counter = [&](const char* tip, std::function<qsizetype()> count) -> Label& {
        return label([count] { return QString::number(count()); }).tip(tip).visible_when([this, &treatments] {
            return focused() == &treatments;
        });
    };
    // The length is read from the widget, not from the record, so the counters also include text
    // that has not reached the record yet. What remains is the field's width less this length: a
    // width of 200 with 50 characters typed would show 150.
    const auto typed = [&treatments] { return treatments.widget()->property("plainText").toString().size(); };
    return row({
        column({commodity_box(*this, desktop), field("Код номенклатури в 1С 8.x", BULL.tovar1c).width(12)}),
        treatments,
        column({counter("Введено знаків", typed),
                counter("Додатково можна ввести знаків", [typed] { return BULL.vetobr.width - typed(); })}),
    });
}

Items BullForm::tools() {
    // On the full card the reports are available only while browsing, on the reduced card also
    // during an edit.
    const auto reporting = [this](const QString& caption, const QString& tip, Action action) -> Button& {
        return button(caption, std::move(action)).tip(tip).when(reduced_ ? When::always : When::browsing).skip_tab();
    };
    // Turns a report function into a button's action. The report is built when the button is
    // pressed, so it shows the tables as they are then and not as they were when the form opened.
    const auto preview = [this](Report (*report)(Tables&)) {
        return [this, report] { desktop.preview(report(tables)); };
    };
    const auto run = [this](Command<> command) { return [this, command] { desktop.commands.run(command); }; };
    const QString subsidised_stock = "Звіт - залишки сперми по бугаях, що дотуються";

    // The key does nothing during an edit, because search() moves the form to another record.
    key(Qt::Key_F3, [this] {
        if (!editing()) search();
    });
    Items buttons = {
        button("Пошук-F3", [this] { search(); }).picture("search").skip_tab(),
        gap(),
        reporting("Залишки дот/доп/інші", "Звіт - залишки, що дотуються/допущені/інші", preview(bank_zvp)),
        reporting("Залишки всі", "Звіт - залишки сперми по всіх бугаях", preview(bank_zvt)),
        reporting("Залишки ДОП", "Звіт - залишки сперми по допущених бугаях (без дотації)", run(cmd::bank_zd)),
    };
    if (reduced_) {
        buttons.push_back(reporting("Залишки з дот.", subsidised_stock, preview(bank_zv)));
        buttons.push_back(reporting(
            "Бугаї з дот", "Звіт - бугаї, що дотуються (незалежно від наявності сперми в банку)", preview(dot_bull)));
    } else {
        buttons.push_back(reporting("Дот", subsidised_stock, run(cmd::bank_dot)));
        buttons.push_back(reporting({}, "Звіт по бугаях-плідниках, що не включаються до Каталогу", run(cmd::kat_no))
                              .picture("preview"));
    }
    buttons.push_back(reporting("Завоз", "Завезено сперми по даному бугаю за період",
                                [this] { desktop.commands.run(cmd::sper_zvb_of_bull, record[BULL.bull]); }));
    return buttons;
}

void BullForm::edit_started() {
    // Only an empty code is filled, so editing an existing bull never renumbers it.
    if (record[BULL.bull].isEmpty()) record.set(BULL.bull, ins_chn_live(tables[BULL], BULL.bull));
    if (!reduced_ && record[BULL.num].isEmpty()) record.set(BULL.num, semen_commodity_code);
}

bool BullForm::may_save() {
    for (const auto& [control, field, words] : requirements_) {
        // A field of nothing but spaces counts as empty. Checking stops at the first gap, so the
        // clerk gets one message at a time and the focus lands in the box that it names.
        if (!record[field].trimmed().isEmpty()) continue;
        dialogs.inform("Ви не ввели " + words + "\n\nВведіть дані! ");
        control->focus();
        return false;
    }
    return true;
}

bool BullForm::may_remove() {
    require_unused_bull(tables, record[BULL.bull]);
    return true;
}

void BullForm::write(Transaction& change) {
    // The code given in edit_started() is kept unless another bull has been stored under it since.
    // This has to come before prices_.claim(), so that the prices are claimed under the code with
    // which the bull is saved.
    if (record.is_new() && change[BULL].find(BULL.bull, record[BULL.bull])) {
        record.set(BULL.bull, ins_chn_live(change[BULL], BULL.bull));
    }
    prices_.claim(change);
    DocumentForm::write(change);
}

void BullForm::erase(Transaction& change, const Row& row) {
    // The test of may_remove() is repeated for the very row that is about to go, since the bull
    // may have come into use in between. The prices are erased ahead of the bull's row, which is
    // still there to identify them.
    require_unused_bull(tables, row[BULL.bull]);
    prices_.erase(change, row);
    change.remove(row);
}

void BullForm::search() {
    // Only the bull's code is taken from the picker's row: go_to() needs a record number in BULL,
    // which comes from looking the code up there. A cancelled picker leaves the form where it was.
    if (const Row found = VBull(desktop).ask()) go_to(entry_of(tables, BULL, found[BULL.bull]).recno());
}

}  // namespace kriostor
