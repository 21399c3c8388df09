/*
 * Edits one farm of GOSP in a dialog, together with its herd by year and the bulls assigned to
 * that herd. The two grids work on the rows of herd_, and edits of years, head counts, herd breeds
 * and doses end in herd_.rozr(), which recounts both lists together. Saving starts in confirm(),
 * which checks the name and collects the grid rows into the buffers to be stored. A new farm's
 * code is known only in give_code(), which therefore also copies it into those rows.
 */
#include "directories/forms/farm_card.h"

#include "directories/forms/organisations_form.h"
#include "directories/forms/pickers.h"
#include "directories/forms/price_list.h"
#include "foundation/forms/lookup_combo.h"
#include "foundation/free_codes.h"
#include "foundation/names.h"

namespace kriostor {
namespace {

/// The entries are read once: a grid asks for them for every cell that it paints.
Choices entries_of(Tables& tables, const TableDef& directory) {
    // The returned function hands out the list it captured, so entries added to the directory
    // while the form is open do not appear in its grids.
    return [choices = choices_of(tables, directory)] { return choices; };
}

// Exactly zero is shaded light cyan; every other difference, a negative one too, is light magenta.
GridColumn uncovered_column(const WholeField& field) {
    return GridColumn("Різн", field, 6).shaded([field](const Row& row) {
        return row[field] == 0 ? QColor(128, 255, 255) : QColor(255, 128, 255);
    });
}

}  // namespace

// The grids are built over the rows inside herd_, so herd_ must be declared ahead of cows_ and
// assignments_ in the class: members are initialised in the order of declaration.
GospForm::GospForm(Desktop& desktop, const Row& farm)
    : EntryDialog(desktop, farm.is_new() ? "Ввод нової назви господарства" : "Виправлення назви господарства", farm),
      herd_(tables, farm[GOSP.gosp]),
      year_(session.today().year()),
      cows_(grid(herd_.cows.shown, herd_columns())),
      assignments_(grid(herd_.zakr.shown, assignment_columns())) {
    use(COWS);
    use(ZAKR);
    child(herd_.cows.saved);
    child(herd_.zakr.saved);

    // An existing farm can be saved in any base, a new one only outside the main base. When this
    // is false the save button is both hidden and disabled, which also covers its hot key.
    const bool may_save = !farm.is_new() || session.pbase != BaseRole::main;
    const Item main = main_page();
    // Without the is_buh right the whole main page is read-only. The page is built before
    // set_body() so that its controls can be locked here. The head above the pages is not part of
    // it: there the full name has its own condition, while the manager's name and birthday stay
    // editable.
    if (!session.user.is_buh) {
        for (Control* control : main.controls) control->lock();
    }
    set_body(column({
        head(),
        pages({{"Основні дані", main}, {"Поголів'я ВРХ та закріплення бугаїв", herd_page()}}),
        row({spring(),
             button("Записати", [this] { confirm(); })
                 .picture("save")
                 .tip("Ctrl+Enter")
                 .hot_key(Qt::CTRL | Qt::Key_Return)
                 .visible_when([may_save] { return may_save; })
                 .enabled_when([may_save] { return may_save; }),
             button("Відмінити", [this] { close_form(); }).picture("cancel").cancels()}),
    }));
    // With the main page locked, work for these users starts in the herd grid.
    if (!session.user.is_buh) cows_.focus();
}

Item GospForm::head() {
    return column({
        field("Повна назва госп-ва", GOSP.gospname).bold().stretch().enabled_when([this] {
            return session.user.is_buh;
        }),
        row({field("П.І.Б керівника", GOSP.kerivn).stretch().on_leave([this] {
                 record.set(GOSP.kerivn, pibn(record[GOSP.kerivn]));
             }),
             field("День/ місяць/  рік народження", GOSP.dd).on_leave([this] { mend_birth_day(record); }),
             field({}, GOSP.mm).tip("Місяць").on_leave([this] { mend_birth_month(record); }),
             field({}, GOSP.yyyy).tip("Рік").on_leave([this] { mend_birth_year(record, session.today().year()); })}),
    });
}

Item GospForm::main_page() {
    return column({
        row({field("Коротка назва госп-ва", GOSP.sname).stretch(), field("Статус", GOSP.sts).width(24)}),
        row({field("ЄДРПОУ", GOSP.zkpo), field("Податковий номер", GOSP.pod_nom), field("Номер свідоцтва", GOSP.svid)}),
        row({field("Індекс", GOSP.ind), field("Населений пункт", GOSP.village).width(24),
             field("Адреса", GOSP.adr).width(24).stretch()}),
        field("Телефони", GOSP.tel).stretch(),
        row({drop_down("Цінова політика", GOSP.hold, policy_choices(tables)).width(32),
             field("Код для 1С 8.х", GOSP.gosp1c), check_box("Вкидати в 1С", GOSP.l1c)}),
        marks(),
        head_farm(),
    });
}

Item GospForm::marks() {
    // Makes two marks exclude each other. Ticking one clears the other, but unticking does nothing
    // more, so both may be off: with "Облцентр" on, ticking "Райцентр" leaves only "Райцентр".
    // Each pair needs two calls with the fields swapped.
    const auto excluding = [this](const QString& caption, FlagField own, FlagField other) -> CheckBox& {
        return check_box(caption, own).on_change([=, this] {
            if (record[own]) record.set(other, false);
        });
    };
    return row({
        group("Розташування і розрахунки",
              {
                  row({excluding("Райцентр", GOSP.raicentr, GOSP.oblcentr)
                           .tip("Ознака райцентру (не друкувати назву району в податкових...)"),
                       excluding("Облцентр", GOSP.oblcentr, GOSP.raicentr)
                           .tip("Ознака облцентру (не друкувати назви області та району в податкових...)")}),
                  check_box("Приватний сектор", GOSP.pp),
                  check_box("Накл. на сперму окремо по пунктах", GOSP.nakl_pkt)
                      .tip("На кожний пункт господарства виписується окрема накладна"),
              }),
        group("Племінний статус",
              {
                  row({check_box("ПП", GOSP.plem)
                           .tip("Ознака племпідприємства - дотація при продажі на дане підприємство - 60%"),
                       check_box("ПГ", GOSP.pg).tip("Ознака племгосподарства")}),
                  excluding("Племзавод", GOSP.plem_z, GOSP.plem_r).tip("Ознака - племінний завод"),
                  excluding("Племрепр-р", GOSP.plem_r, GOSP.plem_z).tip("Ознака - племінний репродуктор"),
              }),
        group("Дотації",
              {
                  check_box("ПР ОС", GOSP.pr_os).tip("Приватна особа"),
                  check_box("Без дотації", GOSP.not_dot)
                      .tip("Не враховувати підприємство при розрахунку відомостей на дотації"),
                  check_box("Ексклюзивна дотація", GOSP.only_dot),
              }),
    });
}

Item GospForm::head_farm() {
    const auto named = [this](const QString& label, Level level) -> Box& {
        // The name is worked out from gosp1 each time it is shown, so the farm, district, region
        // and country follow a newly picked head farm without being stored in the record.
        const auto name = [this, level] {
            return (place_of_farm(tables, record[GOSP.gosp1]).*levels[level].in_place)[levels[level].name];
        };
        return shown(label, name, 14);
    };
    const auto may_change = [this] { return session.user.is_buh; };
    return group(
        "Філія",
        {
            row({check_box("Безбалансова філія", GOSP.filiya),
                 shown("Вкажіть основне підприємство:", {PKT.pkt, [this] { return head_point(); }}),
                 button("...", [this] { pick_head_farm(); }).visible_when(may_change),
                 button("X", [this] { record.set(GOSP.gosp1, ""); }).visible_when(may_change), named({}, Level::farm)}),
            row({named("Район", Level::district), named("Область", Level::region), named("Країна", Level::country)}),
        });
}

Item GospForm::herd_page() {
    for (Grid* list : {&cows_, &assignments_}) {
        list->lines(4).deletion_marks(YearRows::deleted).on_change([this] { herd_.rozr(); });
    }
    // An empty optional lifts the limit, so the same call narrows both lists to the chosen year
    // and brings all years back.
    const auto filter = [this] {
        for (YearRows* rows : {&herd_.cows, &herd_.zakr})
            rows->show_only(only_year_ ? std::optional(year_) : std::nullopt);
    };
    // The year box runs from settings.pbeg to next year: with pbeg 2010 and the current year 2024,
    // from 2010 to 2025. Taking the smaller value keeps the lower bound from passing the current
    // year when pbeg lies ahead of it.
    return column({
        row({spin("Рік", year_, std::min(session.settings.pbeg, year_), year_ + 1),
             check_box("Показувати лише вказаний лівіше  рік", only_year_).on_change(filter)}),
        cows_,
        row({button("Додати рядок", [this] { add_herd_row(); }).picture("add").tip("Додати поголів'я"),
             check_box("Редагувати породу", breed_unlocked_)}),
        assignments_,
        button("Додати рядок", [this] { assign_bull(); }).picture("add").tip("Закріпити бугая"),
    });
}

std::vector<GridColumn> GospForm::herd_columns() {
    const auto recount = [this](Row&) { return herd_.rozr(), true; };
    // One change of breed locks the column again, so the next one needs the box "Редагувати
    // породу" ticked anew or a freshly added row.
    const auto lock_breed = [this](Row&) {
        breed_unlocked_ = false;
        return herd_.rozr(), true;
    };
    return {
        GridColumn("Рік", COWS.year).editable(recount),
        GridColumn("Порода", COWS.por, 24)
            .from_list(entries_of(tables, POR))
            .editable(lock_breed)
            .unlocked_when([this] { return breed_unlocked_; }),
        GridColumn("Корови", COWS.cow, 6).editable(recount),
        {"Корови - закр", COWS.cow_z, 6},
        uncovered_column(COWS.cow_r),
        GridColumn("Телиці", COWS.heifer, 6).editable(recount),
        {"Телиці - закр", COWS.heifer_z, 6},
        uncovered_column(COWS.heifer_r),
        GridColumn("Дата", COWS.dat).editable(),
    };
}

std::vector<GridColumn> GospForm::assignment_columns() {
    const auto recount = [this](Row&) { return herd_.rozr(), true; };
    // Doses follow from the head count and the rate: 100 head at 2.5 give 250. Changing either of
    // the two replaces doses that were typed by hand.
    const auto reckon_doses = [=](Row& row) { return recount(row.set(ZAKR.doz, row[ZAKR.doz0] * row[ZAKR.koef])); };
    // Typed doses are kept and the rate is worked back from them: 300 doses for 100 head give 3.
    // With no head the rate becomes 0 instead of dividing by zero, and converting to Decimal first
    // keeps the fraction, as in 250 / 100 = 2.5.
    const auto reckon_rate = [=](Row& row) {
        return recount(row.set(ZAKR.koef, row[ZAKR.doz0] == 0 ? 0 : Decimal(row[ZAKR.doz]) / row[ZAKR.doz0]));
    };
    const Choices breeds = entries_of(tables, POR);
    return {
        GridColumn("Рік", ZAKR.year).editable(recount),
        GridColumn("Порода кор/тел", ZAKR.por, 21).from_list(breeds).editable(recount),
        GridColumn("Порода бугая", ZAKR.por_bull, 20).from_list(breeds),
        {"Номер бугая", ZAKR.nom, 12},
        {"Кличка бугая", ZAKR.klich, 14},
        GridColumn("Поголів'я", ZAKR.doz0, 6).editable(reckon_doses),
        GridColumn("Коеф", ZAKR.koef, 6).editable(reckon_doses),
        GridColumn("Дози", ZAKR.doz, 6).editable(reckon_rate),
        GridColumn("Корови / телиці", ZAKR.ch, 7).from_list(entries_of(tables, CH)).editable(recount),
    };
}

void GospForm::add_herd_row() {
    if (!has_right(session, session.user.is_zakr)) return;
    herd_.cows.add({{COWS.por, "   1"}, {COWS.dat, session.today()}, {COWS.year, year_}});
    // The row starts with a preset breed, so the column is unlocked and the cursor put on it for
    // the breed to be changed at once. The row is looked for at the end of the grid.
    breed_unlocked_ = true;
    cows_.select_cell(cows_.row_count() - 1, COWS.por);
    cows_.focus();
}

void GospForm::assign_bull() {
    if (!has_right(session, session.user.is_zakr)) return;
    // The picker is limited to the breeds that still have uncovered head in the chosen year. With
    // none left there is nothing to assign, and the picker does not open.
    const QStringList breeds = herd_.breeds_to_cover(year_);
    if (breeds.isEmpty()) return dialogs.stop("На все наявне поголів'я вже закріплені бугаї!");
    const Row bull = VBullZ(desktop, breeds).ask();
    if (!bull) return;
    herd_.assign(bull, year_);
    assignments_.select_cell(assignments_.row_count() - 1, ZAKR.doz0);
    assignments_.focus();
}

// The record keeps the head farm's code, while the box and the picker work with points, so a point
// of that farm stands for it. An empty code returns early, before it could be searched for among
// the points.
QString GospForm::head_point() const {
    return record[GOSP.gosp1].isEmpty() ? QString() : tables[PKT].find(PKT.gosp, record[GOSP.gosp1])[PKT.pkt];
}

void GospForm::pick_head_farm() {
    if (const auto pkt = Corgp(desktop, {.start_point = head_point(), .plIS_GOSP = true}).ask()) {
        // The picked point is turned back into its farm, so any point of the same farm gives the
        // same gosp1.
        record.set(GOSP.gosp1, place_of(tables, *pkt).farm[GOSP.gosp]);
    }
}

void GospForm::confirm() {
    if (record[GOSP.gospname].trimmed().isEmpty()) return dialogs.warn("Введіть повну назву господарства!");
    record.set(GOSP.gospname, record[GOSP.gospname].trimmed()).set(GOSP.dtime, session.host.now());
    // The grids edit the rows on show, but the dialog stores the saved buffers. Both lists must be
    // collected before save(), or the latest edits would not be in what is written.
    herd_.cows.collect();
    herd_.zakr.collect();
    save();
}

void GospForm::give_code(Transaction& change) {
    // The parent is checked inside the transaction before a code is chosen, so nothing is numbered
    // under a district that fails the check.
    require_parent(change, Level::farm, record[GOSP.rai]);
    record.set(GOSP.gosp, ins_ch(change[GOSP], GOSP.gosp));
    for (YearRows* rows : {&herd_.cows, &herd_.zakr}) {
        for (Row& row : rows->saved.rows) row.set(GOSP.gosp, record[GOSP.gosp]);
    }
}

void GospForm::write(Transaction& change) {
    const TreeChange what = record.is_new() ? TreeChange::added : TreeChange::renamed;
    // The old name has to be read before EntryDialog::write() replaces it in the table; whether
    // the farm is new is settled before that for the same reason.
    const QString old_name = tables.reread(record)[GOSP.gospname];
    EntryDialog::write(change);
    // confirm() has trimmed the new name, so the old one is trimmed as well: a stored name that
    // differs only by spaces at its ends is not logged as a renaming. The entry joins the same
    // transaction as the farm.
    if (record[GOSP.gospname] != old_name.trimmed())
        log_tree_change(change, session, Level::farm, what, record, old_name);
}

}  // namespace kriostor
