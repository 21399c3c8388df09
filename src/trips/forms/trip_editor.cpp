/*
 * Edits nitrogen trips in one window with three linked lists: the trips, and the points and runs
 * of the selected trip. Choosing a trip refills the other two, and an action changes the tables
 * first and then reloads the lists it affects. The grids show the vectors trips_, points_ and
 * runs_, so the show_ methods work by refilling these. The menus and keys decide which actions are
 * open, and several actions rely on that instead of checking for themselves.
 */
#include "trips/forms/trip_editor.h"

#include <QMenu>

#include "foundation/command_ids.h"
#include "foundation/forms/period_dialogs.h"
#include "hv_lib/look.h"
#include "schema/directories_tables.h"
#include "trips/forms/trip_dialogs.h"
#include "trips/nitrogen_trips.h"
#include "trips/trip_reports.h"

namespace kriostor {
namespace {

std::vector<GridColumn> point_columns() {
    return {{"Країна", COUNTRY.countrynam, 9},   {"Область", OBL.oblname, 16}, {"Район", RAI.rainame, 18},
            {"Господарство", GOSP.gospname, 32}, {"Пункт", PKT.pktname, 24},   {"Код", PKT.pkt}};
}

}  // namespace

RcForm::RcForm(Desktop& desktop)
    : Form(desktop, "Рейси"),
      first_day_(planned_half_year(session.today()).from),
      last_day_(planned_half_year(session.today()).last_day()),
      trip_list_(grid(trips_, {{"Код", RAICE.raice}, {"Назва", RAICE.raicename, 31}, driver_column()})),
      point_list_(grid(points_, point_columns())),
      run_list_(grid(runs_, {{"Початок", RCDAT.dat}, {"Завершення", RCDAT.dat1}, driver_column()})) {
    for (const TableRef& table : {TableRef(RAICE), TableRef(RC), TableRef(RCDAT)}) use(table);
    trip_list_.with_placeholder().on_change([this] { trip_chosen(); });
    point_list_.with_placeholder().lines(7);
    run_list_.with_placeholder();
    add_menus();
    set_body(column({
        row({group("Рейси", {trip_list_}), group("Дати рейсу", {run_list_})}),
        group("Господарства", {point_list_}),
        label("INS - ввод; * - водій; права кнопка миші або Shift+F10 - усі дії зі списком").coloured(colour::faint),
        row({period_boxes(), spring(), button("Звіт", [this] { preview_plan(); }).picture("preview"),
             button("Вихід", [this] { close_form(); }).picture("exit").cancels()}),
    }));
}

// Serves both the trips and the runs, reading the driver's code from either through RCDAT.vodiy. A
// code that is not among the employees gives an empty cell. The names come from employee_names_,
// which show_trips() fills.
GridColumn RcForm::driver_column() {
    return {"Водій", [this](const Row& driven) { return Value(employee_names_.value(driven[RCDAT.vodiy])); }, 30};
}

// Moving one end of the period past the other drags the other along, so the first day does not end
// up after the last.
Item RcForm::period_boxes() {
    const Item first = stepped_date(*this, "Період з", first_day_, [this] {
        last_day_ = std::max(last_day_, first_day_);
        show_runs();
    });
    // The arrows move the first day alone; leaving its box, after typing or after the arrows, starts a half-year.
    static_cast<Box&>(*first.controls.front()).on_leave([this] {
        // The half-year counts from the day itself: 1 January gives 30 June, and 15 January gives
        // 14 July.
        last_day_ = first_day_.addMonths(6).addDays(-1);
        show_runs();
    });
    const Item last = stepped_date(*this, "по", last_day_, [this] {
        first_day_ = std::min(first_day_, last_day_);
        show_runs();
    });
    return row({first, last, gap(), check_box("Всі рейси", all_runs_).on_change([this] { show_runs(); })});
}

void RcForm::add_menus() {
    const Test has_trip = [this] { return !trips_.empty(); };
    const Test has_point = [this] { return !points_.empty(); };
    const Test has_run = [this] { return !runs_.empty(); };
    // Looks at the runs of all dates, not just those in the period on show, so a trip with older
    // or later runs cannot be deleted.
    const Test never_runs = [this] { return !trips_.empty() && runs_of_trip(tables, raice()).empty(); };
    const char* const choose_driver = "Ввести водія - (*)";
    const char* const clear_driver = "Зняти водія з рейсу- (-)";

    // The driver actions carry no test here because they check for an empty list themselves.
    // Deleting has no such check of its own and depends on never_runs.
    const std::vector<MenuBar> m_raice = {
        {"add", "Ввод нового рейсу", &RcForm::add_raice, {}, Qt::Key_Insert},
        {"delete", "Вилучення рейсу", &RcForm::del_raice, never_runs},
        {"edit", choose_driver, &RcForm::choose_trip_driver, {}, Qt::Key_Asterisk},
        {"cancel", clear_driver, &RcForm::clear_trip_driver, {}, Qt::Key_Minus},
    };
    const std::vector<MenuBar> m_rc = {
        {"add", "Ввод нового пункту в даний рейс", &RcForm::add_gosp, has_trip, Qt::Key_Insert},
        {"edit", "Перевести даний пункт в інший рейс", &RcForm::edit_gosp, has_point},
        {"delete", "Вилучення пункту з рейсу", &RcForm::del_gosp, has_point},
    };
    const std::vector<MenuBar> m_dat = {
        {"add", "Ввод нової дати рейсу", &RcForm::add_dat, has_trip, Qt::Key_Insert},
        {"delete", "Вилучення даної дати рейсу", &RcForm::del_dat, has_run},
        {"edit", choose_driver, &RcForm::choose_run_driver, {}, Qt::Key_Asterisk},
        {"cancel", clear_driver, &RcForm::clear_run_driver, {}, Qt::Key_Minus},
    };
    add_menu(trip_list_, m_raice);
    add_menu(point_list_, m_rc);
    add_menu(run_list_, m_dat);
}

// Gives a list its keys and its context menu from the same bars. Each handler copies what it
// needs, since the vectors passed in are locals of add_menus() and are gone by the time a key is
// pressed.
void RcForm::add_menu(Grid& list, const std::vector<MenuBar>& bars) {
    for (const MenuBar& bar : bars) {
        // A bar without a key can be reached through the menu alone.
        if (bar.key == Qt::Key_unknown) continue;
        list.key(bar.key, [this, bar] {
            // The test is made at the moment of the key press, as a key does not pass through the
            // menu and its disabled entries.
            if (!bar.offered || bar.offered()) (this->*bar.action)();
        });
    }
    QWidget* view = list.widget();
    // One menu per list, owned by the form. It has to outlive the call that opens it, because
    // popup() returns at once.
    auto* menu = new QMenu(this);
    const auto open_at = [this, bars, view, menu](QPoint place) {
        // Refilled at each opening, so that the entries are enabled according to the lists as they
        // are now.
        menu->clear();
        for (const MenuBar& bar : bars) {
            if (!menu->isEmpty()) menu->addSeparator();
            menu->addAction(icon(bar.picture), bar.prompt, [this, bar] { act([&] { (this->*bar.action)(); }); })
                ->setEnabled(!bar.offered || bar.offered());
        }
        menu->popup(view->mapToGlobal(place));
    };
    // Qt sends customContextMenuRequested only under this policy.
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(view, &QWidget::customContextMenuRequested, view,
                     [this, open_at](QPoint place) { act([&] { open_at(place); }); });
    list.key(Qt::SHIFT | Qt::Key_F10, [view, open_at] { open_at(view->rect().center()); });
}

// The code of the selected trip, on which the other two lists and most actions depend.
// choose_trip_driver() takes an empty code to mean that no trip is selected.
QString RcForm::raice() const {
    return trip_list_.current()[RAICE.raice];
}

// Reloads everything. The names come first because the driver columns read them, and the selected
// code is noted before trips_ is replaced, since raice() reads it from the list. If that trip is
// still there, the points and runs are refilled without resetting their lines; if it has been
// deleted, trip_chosen() starts them from the top.
void RcForm::show_trips() {
    employee_names_.clear();
    for (const Row& employee : tables[PEOP]) employee_names_.insert(employee[PEOP.peop], employee[PEOP.peopname]);

    const QString selected = raice();
    trips_ = tables[RAICE].rows();
    sort_rows(trips_, {RAICE.raicename});
    if (!trip_list_.select(RAICE.raice, selected)) return trip_chosen();
    show_points();
    show_runs();
}

void RcForm::show_points() {
    points_ = points_of_trip(tables, raice());
}

// Without a period, runs_of_trip() gives the runs of all dates.
void RcForm::show_runs() {
    runs_ = runs_of_trip(tables, raice(), all_runs_ ? std::nullopt : std::optional(period()));
}

void RcForm::trip_chosen() {
    show_points();
    show_runs();
    point_list_.select(0);
    run_list_.select(0);
}

// The list is reloaded before the new trip is selected, or its line would not be there yet. The
// code to select is the one add_trip() returns, not the one from the dialog.
void RcForm::add_raice() {
    const std::optional<NewTrip> trip = new_raice(desktop);
    if (!trip) return;
    const QString code = add_trip(tables, trip->pcraice, trip->pcraicename);
    show_trips();
    trip_list_.select(RAICE.raice, code);
    trip_chosen();
}

void RcForm::del_raice() {
    delete_trip(tables, raice());
    show_trips();
}

void RcForm::choose_trip_driver() {
    const QString trip = raice();
    if (trip.isEmpty()) return;
    if (const std::optional<int> vodiy = v_vodiy(desktop)) set_trip_driver(tables, trip, *vodiy);
    show_trips();
}

// A driver code of 0 stands for no driver.
void RcForm::clear_trip_driver() {
    if (trips_.empty()) return;
    set_trip_driver(tables, raice(), 0);
    show_trips();
}

// add_point() answers with the trip that already holds the point, or an empty row if there is
// none. The current trip is tested first, as the second branch would accept it too. If trip 5
// holds the point and trip 3 is selected, agreeing moves it from 5 to 3; declining leaves it in 5,
// and it does not appear in this list.
void RcForm::add_gosp() {
    const QString trip = raice();
    const std::optional<QString> pkt = desktop.commands.run(cmd::pick_point, {});
    if (!pkt) return;
    if (const Row holder = add_point(tables, trip, *pkt); holder[RAICE.raice] == trip) {
        dialogs.inform("Господарство вже включене в даний рейс!");
    } else if (holder) {
        const QString question =
            QString("Дане господарсто вже включене в рейс №%1 \"%2\".\n\nПеревести його в даний рейс?")
                .arg(holder[RAICE.raice].trimmed(), holder[RAICE.raicename].trimmed());
        if (dialogs.confirm(question)) move_point(tables, *pkt, holder[RAICE.raice], trip);
    }
    show_points();
    point_list_.select(PKT.pkt, *pkt);
}

// Both codes are read before the dialog opens, so the move concerns the point that was selected
// when the action began.
void RcForm::edit_gosp() {
    const QString trip = raice();
    const QString pkt = point_list_.current()[PKT.pkt];
    if (const std::optional<QString> target = v_raice(desktop)) move_point(tables, pkt, trip, *target);
    show_points();
}

void RcForm::del_gosp() {
    remove_point(tables, raice(), point_list_.current()[PKT.pkt]);
    show_points();
}

void RcForm::add_dat() {
    const QString trip = raice();
    const std::optional<RunDays> days = vib_d(desktop);
    if (!days) return;
    const Row added = add_run(tables, trip, days->pddat, days->pddat1);
    show_runs();
    // Looked up by record number, which stays unique even when two runs start on the same day. A
    // run outside the period on show is not in the list, and then the selection is left alone.
    const auto line = std::ranges::find(runs_, added.recno(), &Row::recno);
    if (line != runs_.end()) run_list_.select(static_cast<int>(line - runs_.begin()));
}

// Has no check of its own; the has_run test on its menu bar keeps it from being called on an empty
// list.
void RcForm::del_dat() {
    tables.remove(run_list_.current());
    show_runs();
}

void RcForm::choose_run_driver() {
    const Row run = run_list_.current();
    if (!run) return;
    if (const std::optional<int> vodiy = v_vodiy(desktop)) set_run_driver(run, *vodiy);
}

void RcForm::clear_run_driver() {
    if (!runs_.empty()) set_run_driver(run_list_.current(), 0);
}

// Ends with a full reload through show_trips(), so the names are read afresh together with the
// runs, while the selected trip stays selected.
void RcForm::set_run_driver(Row run, int vodiy) {
    tables.save(run.set(RCDAT.vodiy, vodiy));
    show_trips();
}

// Either date box can be left empty, so both are checked before period() is used. The report
// covers the period even while the list is set to show all runs.
void RcForm::preview_plan() {
    if (!first_day_.isValid() || !last_day_.isValid()) return dialogs.stop("Вкажіть обидві дати періоду!");
    desktop.preview(rc_report(tables, period()));
}

}  // namespace kriostor
