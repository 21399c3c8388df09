/*
 * Asks for a month, a date, a range or a sector in small modal dialogs and turns the answer into
 * the value a report needs. Each dialog class binds its controls straight to its own members,
 * which are filled from the session or the caller before the controls are made. The function that
 * goes with it runs exec(), gives an empty optional on cancel and otherwise builds the result from
 * those members. The functions for free dates also store the chosen start in session.pddat, after
 * acceptance only.
 */
#include "foundation/forms/period_dialogs.h"

#include "foundation/forms/form.h"
#include "hv_lib/look.h"

namespace kriostor {
namespace {

/// The first of a month, as two spinners hold it.
struct Month {
    // The day is dropped: 17 May 2024 is held as 5 and 2024, and first() gives 1 May 2024. The
    // constructor stays implicit because a QDate is assigned straight to a Month below.
    Month(QDate day) : month(day.month()), year(day.year()) {}
    // The year is widened here as well as in year_field(), so a short year still counts if the
    // dialog is accepted before the spinner is left.
    QDate first() const { return {full_year(year), month, 1}; }

    int month;
    int year;
};

// The spinners and the leave handler keep references into `month`, so it must live as long as the
// form. The dialogs pass their own members.
Item month_fields(FmBlank& form, const QString& label, Month& month, Action year_left = {}) {
    return row({form.spin(label, month.month, 1, 12), year_field(form, "/", month.year, std::move(year_left))});
}

class VibDatm : public Form {
public:
    explicit VibDatm(Desktop& desktop) : Form(desktop, "Вибір звітного місяця") {
        set_body(column({row({spin("Вкажіть місяць", month.month, 1, 12), year_field(*this, "рік", month.year)}),
                         rule(), choice_buttons()}));
    }

    // Members are initialised after the Form base and before the constructor's body, so `session`
    // can be read here and the spinners start from a filled month.
    Month month = working_range(session, Span::month).from;
};

class VibDat : public Form {
public:
    VibDat(Desktop& desktop, DateRange start) : Form(desktop, "Вибір діапазону дат"), from(start.from), to(start.to) {
        // Leaving the start's year sets the end to the next month: 12/2024 gives 01/2025. In an
        // old year the end stays as entered.
        const auto follow_start = [this] {
            if (!session.old_year()) to = from.first().addMonths(1);
        };
        set_body(column({row({month_fields(*this, "З  01 /", from, follow_start), month_fields(*this, "по  01 /", to)}),
                         rule(), choice_buttons()}));
    }

    Month from;
    Month to;
};

class VibDatn : public Form {
public:
    explicit VibDatn(Desktop& desktop) : Form(desktop, "Вибір дати") {
        set_body(
            column({month_fields(*this, "Звіт формуватиметься станом на:  01 /", as_at), rule(), choice_buttons()}));
    }

    Month as_at = vib_datn_default(session);
};

class VibDatd : public Form {
public:
    VibDatd(Desktop& desktop, Span span) : Form(desktop, "Вибір діапазону дат") {
        period.range = vib_datd_default(session, span);
        const auto title_mode = [span] { return span == Span::past_months; };
        // Leaving either date words the title anew from the range, so the user's own wording lasts
        // until a date box is next left.
        const auto retitle = [this, title_mode] {
            if (title_mode()) period.pctitle = vib_datd_title(period.range);
        };
        // Runs on entering the end box, when the start is already final. 15 March gives 15 April,
        // and 31 January gives the last day of February, as addMonths() clamps the day.
        const auto follow_start = [this, span] {
            if (vib_datd_end_follows_start(session, span)) period.range.to = period.range.from.addMonths(1);
        };
        set_body(column({
            row({field("З", period.range.from).on_leave(retitle),
                 field("по", period.range.to).on_enter(follow_start).on_leave(retitle)}),
            field({}, {period.pctitle, 60}).stretch().visible_when(title_mode),
            label("Якщо в звіті потрібно змінити текст (в періоді дотації) - змініть тут.")
                .coloured(colour::faint)
                .visible_when(title_mode),
            rule(),
            choice_buttons(),
        }));
    }

    Period period;
};

// Serves both vib_dt() and vib_dtn(); the flag decides whether a change of the end also moves the
// start.
class VibDt : public Form {
public:
    VibDt(Desktop& desktop, bool start_follows_end) : Form(desktop, "Вибір діапазону дат") {
        const auto end_moved = [this, start_follows_end] {
            // An end box left empty has no year to follow, so the start is kept.
            if (start_follows_end && range.to.isValid()) range.from = vib_dtn_start(range.to);
        };
        set_body(column({
            row({stepped_date(*this, "Звіт формуватиметься за період з:", range.from),
                 stepped_date(*this, "по", range.to, end_moved)}),
            rule(),
            choice_buttons([this] { confirm(); }),
        }));
    }

    DateRange range = vib_dt_default(session);

private:
    void confirm() {
        // An empty end is refused too, since a null QDate sorts before any valid one. The same day
        // in both boxes passes.
        if (range.from.isNull() || range.to < range.from) return dialogs.stop("Невірно введені дані!");
        accept();
    }
};

class VibGps : public Form {
public:
    explicit VibGps(Desktop& desktop) : Form(desktop, "Господарсто/приватний сектор/Всі") {
        set_body(column(
            {option_group({}, choice, {"Підприємство", "Приватний сектор", "Разом"}), rule(), choice_buttons()}));
        setMinimumWidth(width_of(50, *this));
    }

    // Options count from 1, so 3 preselects the last one, "Разом".
    int choice = 3;
};

class VDat : public Form {
public:
    VDat(Desktop& desktop, const QString& ptxt, QDate start) : Form(desktop, "Вибір дати"), day(start) {
        set_body(column({
            label(ptxt).wrapped().visible_when([ptxt] { return !ptxt.isEmpty(); }),
            row({field({}, day)
                     .tip("Пробіл - в даному полі ставиться сьогоднішня дата")
                     .key(Qt::Key_Space, [this] { day = session.today(); }),
                 spring(), button("OK", [this] { accept(); })}),
        }));
    }

    QDate day;
};

}  // namespace

// The handlers keep references to `day` and to the box, so `day` must outlive the form's controls.
// `moved` is copied into each handler and may be empty.
Item stepped_date(FmBlank& form, const QString& label, QDate& day, Action moved) {
    Box& box = form.field(label, day).on_leave(moved);
    const auto by = [&](int days) {
        return [&box, &day, moved, days] {
            // The date changes first, so that `moved` sees the new day. An empty date stays empty,
            // as addDays() gives a null date for one.
            day = day.addDays(days);
            if (moved) moved();
            box.focus();
        };
    };
    box.key(Qt::Key_Up, by(+1)).key(Qt::Key_Down, by(-1));
    return row({box, form.button("▲", by(+1)).beside(box).when(When::always),
                form.button("▼", by(-1)).beside(box).when(When::always)});
}

Spin& year_field(FmBlank& form, const QString& label, int& year, Action left) {
    return form.spin(label, year, 0, 9999).on_leave([&year, left] {
        // Widened before `left` runs, so that a handler computing from the year sees 2007 and not
        // 7.
        year = full_year(year);
        if (left) left();
    });
}

std::optional<Period> vib_datm(Desktop& desktop) {
    VibDatm dialog(desktop);
    if (!dialog.exec()) return {};
    // The end is excluded: May 2024 becomes 1 May to 1 June 2024.
    return months_period({dialog.month.first(), dialog.month.first().addMonths(1)});
}

std::optional<Period> vib_dat(Desktop& desktop, Span span) {
    VibDat dialog(desktop, working_range(desktop.session, span));
    if (!dialog.exec()) return {};
    // The end month is itself excluded: from 01/03 to 01/05 covers March and April.
    return months_period({dialog.from.first(), dialog.to.first()});
}

std::optional<Period> vib_datn(Desktop& desktop) {
    VibDatn dialog(desktop);
    if (!dialog.exec()) return {};
    return as_at_period(desktop.session.nyear, dialog.as_at.first());
}

std::optional<Period> vib_datd(Desktop& desktop, Span span) {
    VibDatd dialog(desktop, span);
    if (!dialog.exec()) return {};
    desktop.session.pddat = dialog.period.range.from;
    return dialog.period;
}

std::optional<Period> vib_dt(Desktop& desktop, int title_variant) {
    VibDt dialog(desktop, false);
    if (!dialog.exec()) return {};
    desktop.session.pddat = dialog.range.from;
    return vib_dt_period(dialog.range, title_variant);
}

std::optional<Period> vib_dtn(Desktop& desktop, int title_variant) {
    VibDt dialog(desktop, true);
    if (!dialog.exec()) return {};
    desktop.session.pddat = dialog.range.from;
    return vib_dtn_period(dialog.range, title_variant);
}

std::optional<Sector> vib_gps(Desktop& desktop) {
    VibGps dialog(desktop);
    if (!dialog.exec()) return {};
    // Turns the options 1 to 3 into the kinds 0 to 2, so the order of the option texts must match
    // that of Sector::Kind.
    return Sector{static_cast<Sector::Kind>(dialog.choice - 1)};
}

QDate v_dat(Desktop& desktop, const QString& ptxt, QDate dat_pod) {
    VDat dialog(desktop, ptxt, dat_pod.isValid() ? dat_pod : desktop.session.today());
    // The result of exec() is not looked at: the caller gets the day held by the dialog however it
    // was closed.
    dialog.exec();
    return dialog.day;
}

}  // namespace kriostor
