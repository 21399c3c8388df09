/*
 * Asks the modal questions about trips: which trip, which driver, which days, what a new trip is
 * called. Each public function builds its dialog on the stack, runs it and turns the outcome into
 * an optional, empty when the user backs out. The forms write what is typed straight into their
 * own members, which the function reads once the dialog has closed.
 */
#include "trips/forms/trip_dialogs.h"

#include "directories/retyping.h"
#include "foundation/forms/picker.h"
#include "platform/text/strings.h"
#include "trips/nitrogen_trips.h"
#include "trips/personnel.h"

namespace kriostor {
namespace {

// The handler for leaving holds a reference to the form, so the buttons must belong to that same
// form.
Item ok_and_exit(Form& form, Action confirm) {
    return row({spring(), form.button("OK", std::move(confirm)).picture("ok"),
                form.button("Вихід", [&form] { form.close_form(); }).picture("exit").cancels()});
}

class VRaice : public Picker {
public:
    explicit VRaice(Desktop& desktop)
        : Picker(desktop, {.caption = "Вибір рейсу",
                           .label = "Фрагмент назви чи номера рейсу",
                           .columns = {{"Код", RAICE.raice}, {"Назва", RAICE.raicename}}}) {
        set_body();
    }

private:
    std::vector<Row> matching() override { return trips_matching(tables, fragment); }
};

class VVodiy : public Picker {
public:
    explicit VVodiy(Desktop& desktop)
        : Picker(desktop, {.caption = "Вибір водія",
                           .label = "Фрагмент найменування",
                           .columns = {{"П.І.Б.", PEOP.peopname, 40}, {"Посада", POS.posname}},
                           .empty_list = ""}) {
        set_body();
    }

private:
    std::vector<Row> matching() override { return drivers_matching(tables, fragment); }

    // Until something has been typed no search is made, so the list starts empty; after the first
    // search an emptied box does search again. Text that starts with a digit skips prrw() and is
    // looked for as it stands.
    void box_left() override {
        fragment = fragment.trimmed();
        if (fragment.isEmpty() && !searched_) return;
        if (!fragment.isEmpty() && !fragment.front().isDigit()) fragment = prrw(fragment, LetterCase::as_typed);
        searched_ = true;
        search();
    }

    bool searched_ = false;
};

class VibD : public Form {
public:
    explicit VibD(Desktop& desktop)
        : Form(desktop, "Вибір дати"), days{session.today(), {}}, first_(date_box("Початок", days.pddat)) {
        set_body(column({
            label("Вкажіть дату початку рейсу та дату завершення.\n"
                  "Якщо рейс триватиме 1 день то дату зевершення необхідно залишити незаповненою."),
            row({first_, gap(), date_box("Завершення", days.pddat1).check([this] { return check_last_day(); })}),
            rule(),
            ok_and_exit(*this, [this] { confirm(); }),
        }));
    }

    // Has to be declared before first_, whose initialiser binds a box to days.pddat; members are
    // initialised in the order of declaration.
    RunDays days;

private:
    Box& date_box(const QString& caption, QDate& day) {
        return field(caption, day).key(Qt::Key_Space, [this, &day] { day = session.today(); });
    }

    // An absent last day passes, and so does a later one. Otherwise the last day is cleared, and
    // std::exchange hands back the old value to choose the message: with a start on 10 May, 10 May
    // is a repeat and 8 May is too early. A missing first day compares lower than any valid date,
    // so it passes here and is caught by confirm().
    bool check_last_day() {
        if (!days.pddat1.isValid() || days.pddat1 > days.pddat) return true;
        const bool repeats_first = std::exchange(days.pddat1, {}) == days.pddat;
        dialogs.stop(repeats_first ? "Я ж просив не дублювати дату!"
                                   : "Дата завершення рейсу не може бути меншою від дати початку!\n\n"
                                     "Навіть, якщо їхати весь рейс заднім ходом!");
        return false;
    }

    // The last day is checked again because the first may have been changed after its box was
    // left. A refused last day is already cleared, so pressing OK once more accepts a run of one
    // day.
    void confirm() {
        if (!days.pddat.isValid()) {
            dialogs.stop("Вкажіть дату початку рейсу!");
            return first_.focus();
        }
        if (check_last_day()) accept();
    }

    Box& first_;
};

class NewRaice : public Form {
public:
    explicit NewRaice(Desktop& desktop) : Form(desktop, "Ввод назви нового рейсу") {
        take_free_code();
        set_body(column({
            field("Код рейсу", {trip.pcraice, RAICE.raice.width}).code().on_leave([this] { take_free_code(); }),
            field("Назва рейсу", {trip.pcraicename, RAICE.raicename.width}),
            rule(),
            ok_and_exit(*this, [this] { accept(); }),
        }));
    }

    NewTrip trip;

private:
    // Runs once before the boxes are built and again when the code box is left, replacing the code
    // with the one free_trip_code() gives for it. A name is suggested only while there is none;
    // one already present is kept.
    void take_free_code() {
        trip.pcraice = free_trip_code(tables, trip.pcraice);
        if (is_blank(trip.pcraicename)) trip.pcraicename = "Рейс № " + right_aligned(trip.pcraice, 2);
    }
};

class Rc5Form : public Form {
public:
    explicit Rc5Form(Desktop& desktop) : Form(desktop, "Вибір терміну") {
        // The two handlers keep first_ from passing last_, each moving the other end. From 4 and
        // 7, raising the first to 9 makes both 9, and lowering the last to 2 makes both 2. A last
        // of 0 is raised to 1.
        const auto push_last = [this] { last_ = std::max(last_, first_); };
        const auto push_first = [this] {
            last_ = std::max(last_, 1);
            first_ = std::min(first_, last_);
        };
        set_body(column({
            heading("Вкажіть терміни рейсу:"),
            days_ahead("Від, через днів", first_, push_last),
            days_ahead("До, через днів", last_, push_first),
            rule(),
            choice_buttons({}, "ОК"),
        }));
    }

    // The end of the range is exclusive, hence the extra day: 4 and 7 give today + 4 up to but not
    // including today + 8, which is four days.
    DateRange days() const { return {today_.addDays(first_), today_.addDays(last_ + 1)}; }

private:
    Item days_ahead(const QString& caption, int& count, Action changed) {
        return row({spin(caption, count, 0, 366).on_change(std::move(changed)),
                    shown({}, Binding(RCDAT.dat, [this, &count] { return Value(today_.addDays(count)); }))});
    }

    // Taken once, so that the dates shown beside the counters and the range returned are counted
    // from the same day.
    QDate today_ = session.today();
    int first_ = 4;
    int last_ = 7;
};

}  // namespace

std::optional<QString> v_raice(Desktop& desktop) {
    const Row trip = VRaice(desktop).ask();
    return trip ? std::optional(trip[RAICE.raice]) : std::nullopt;
}

std::optional<int> v_vodiy(Desktop& desktop) {
    const Row driver = VVodiy(desktop).ask();
    return driver ? std::optional(driver[PEOP.peop]) : std::nullopt;
}

std::optional<RunDays> vib_d(Desktop& desktop) {
    VibD dialog(desktop);
    return dialog.exec() ? std::optional(dialog.days) : std::nullopt;
}

std::optional<NewTrip> new_raice(Desktop& desktop) {
    NewRaice dialog(desktop);
    return dialog.exec() ? std::optional(dialog.trip) : std::nullopt;
}

std::optional<DateRange> rc_5_window(Desktop& desktop) {
    Rc5Form dialog(desktop);
    return dialog.exec() ? std::optional(dialog.days()) : std::nullopt;
}

}  // namespace kriostor
