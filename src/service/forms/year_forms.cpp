/*
 * Leads the user through closing the year and through opening the folder of an earlier one. A
 * single PC closes the year in one window, Zakl; with two PCs the user confirms in ZaklDk, and
 * ClosingProgress then runs a list of steps. close_year does the closing itself for Zakl and is
 * handed to the steps as a hook. Windows are closed before the data change, and session.nyear
 * tells whether the year has moved on.
 */
#include "service/forms/year_forms.h"

#include <QScopedValueRollback>
#include <QTimer>

#include "hv_lib/look.h"
#include "schema/service_tables.h"
#include "service/forms/service_desk.h"
#include "service/reindex.h"
#include "service/year_closing.h"
#include "technicians/talons.h"

namespace kriostor {
namespace {

QString no_way_back(const Session& session) {
    return QString("Після закриття року робити зміни в %1 році стане неможливим!").arg(session.nyear);
}

Button& closing_button(Form& form, Action action) {
    const auto is_privileged = [&form] { return form.session.user.is_privileged; };
    return form.button("Закрити рік", std::move(action))
        .tip("Закриття року")
        .visible_when(is_privileged)
        .enabled_when(is_privileged);
}

QString closed_text(int year) {
    return QString("%1 рік закрито.").arg(year);
}

/// What the closing found is told before the settings of the new year are read, since that reading may fail.
void close_year(Desktop& desktop) {
    // Read before zakl, which moves nyear on. When 2023 is closed, the message must still name
    // 2023 although the session is already in 2024.
    const int year = desktop.session.nyear;
    const ClosingRemarks remarks = zakl(desktop.session);
    for (const WorkTable& repayments : remarks.repayments_without_debt) {
        browser(desktop)(repayments.name() + ": погашення господарств, що не мали такого боргу", repayments,
                         {{"gosp", "Код"}, {"gospname", "Господарство"}, {"sum", "Погашено, грн"}});
    }
    if (!remarks.unreadable_talons.isEmpty()) desktop.dialogs().warn(talon_complaint(remarks.unreadable_talons));
    after_done(closed_text(year), [&desktop] { reload(desktop); });
}

}  // namespace

void begin_year_closing(Desktop& desktop) {
    // Without sole use of the data no closing window is opened at all.
    if (!has_monopoly(desktop.session)) return;
    if (desktop.session.pbase == BaseRole::single) {
        // exec gives true only if the user confirmed, and only then are the other windows closed.
        // The steps start after both have succeeded.
        Zakl(desktop).exec();
    } else if (ZaklDk(desktop).exec() && close_windows(desktop)) {
        ClosingProgress(desktop).exec();
    }
}

Zakl::Zakl(Desktop& desktop) : Form(desktop, "Попередження") {
    Label& advice = label(no_way_back(session) + "\nРекомендується зробити попередню архівацю бази!");
    set_body(column({
        warning(*this, advice.visible_when([this] { return !running_; })),
        label("Йде процес закриття року.\nБудь-ласка, зачекайте його завершення!")
            .coloured(colour::alarm)
            .visible_when([this] { return running_; }),
        row({spring(),
             button("Архівація з наступним закриттям року", [this] { close_the_year(true); })
                 .tip("Спочатку виконується архівація, а потім - закриття року"),
             closing_button(*this, [this] { close_the_year(false); }), exit_button(*this)}),
    }));
}

void Zakl::close_the_year(bool archive_first) {
    // running_ turns away a press that arrives while a closing is still under way.
    if (running_ || !close_windows(desktop)) return;
    // If the archive fails, this throws before anything of the closing has begun, and the window
    // stays as it was.
    if (archive_first) require_archive(session, archiving(desktop));
    // The flag is taken back on every way out, including an exception. The refresh below replaces
    // the warning with the request to wait before the long work starts.
    const QScopedValueRollback running(running_, true);
    refresh();
    const int year = session.nyear;
    // A second press after a late failure would close the next year.
    const auto leave_when_closed = qScopeGuard([&] {
        // After a failure with nyear still at 2023 the window stays open for another try. If the
        // reload fails once nyear is 2024, the window closes.
        if (session.nyear != year) close_form();
    });
    close_year(desktop);
    // The closed year is reindexed in its folder, then the next one in DATA. Each is told only once the closing has
    // been written as a whole, for a failure rolls both back. The dialogs of two PCs tell neither.
    dialogs.inform(reindex_done);
    dialogs.inform(reindex_done);
    dialogs.notice(closed_text(year));
}

// This window only asks. Its button accepts, which makes exec true, and begin_year_closing goes on
// from there.
ZaklDk::ZaklDk(Desktop& desktop) : Form(desktop, "Попередження"), exit_(exit_button(*this)) {
    set_body(column({
        warning(*this, label(no_way_back(session))),
        row({label(session.pbase == BaseRole::second ? "DT" : "KT").bold(), spring(),
             closing_button(*this, [this] { accept(); }), exit_}),
    }));
}

ClosingProgress::ClosingProgress(Desktop& desktop)
    : Form(desktop,
           desktop.session.pbase == BaseRole::second ? "Хід закриття року на ПК-Дт" : "Хід закриття року на ПК-Кт") {
    const bool is_second = session.pbase == BaseRole::second;
    // The hooks capture the desktop and not this window, so they do not depend on its members.
    const ClosingHooks hooks{[&desktop] { close_year(desktop); }, [&desktop] { reload(desktop); }, archiving(desktop)};
    // The second PC's steps are given pcnamf_. The caption and the copy button below read it anew,
    // so they follow once a name is there.
    steps_ = is_second ? zakl_dt_steps(session, hooks, pcnamf_) : zakl_kt_steps(session, hooks);

    Items body;
    for (std::size_t step = 0; step < steps_.size(); ++step) {
        // A tick compares its own index with done_: when done_ is 2, steps 0 and 1 are ticked. The
        // box is locked, so it only displays.
        CheckBox& tick = check_box(steps_[step].caption, {FlagField(""), [this, step] { return Value(step < done_); }});
        tick.lock();
        // The step is recognised by its caption, so rewording that caption where the steps are
        // made would drop the archive's name from the window.
        const bool names_archive = is_second && steps_[step].caption == "Архівація";
        body.push_back(names_archive ? row({tick, gap(),
                                            shown(
                                                "Ім'я архіву", [this] { return pcnamf_; }, 28)})
                                     : Item(tick));
    }
    body.push_back(rule());
    Button& exit = picture_button("exit", "Вихід", [this] { request_close(); });
    if (is_second) {
        // The disk box exists on the second PC only. copy_archive uses it without a test and so
        // must be reachable only from the button made in this branch.
        disk_.emplace(*this, "Вкажіть шлях", COPX, COPX.dsk);
        Button& copy =
            button("Копіювати", [this] { copy_archive(); }).enabled_when([this] { return !pcnamf_.isEmpty(); });
        body.push_back(row({disk_->box(), copy, exit}));
    } else {
        body.push_back(row({spring(), exit}));
    }
    set_body(column(body));
    // The steps start from the event loop 300 ms later, not inside the constructor, so the window
    // can appear first. With `this` as the context the timer does not fire once the window is
    // gone.
    QTimer::singleShot(300, this, [this] { act([this] { run_steps(); }); });
}

void ClosingProgress::run_steps() {
    // exchange returns the old value: false on the first call, which goes on, and true on any
    // later one, which returns at once. The steps thus run at most once per window.
    if (std::exchange(started_, true)) return;
    const QScopedValueRollback running(running_, true);
    for (const ClosingStep& step : steps_) {
        step.run();
        // Counted only after the step has returned. A step that throws stays unticked, and those
        // after it do not run.
        ++done_;
        refresh();
    }
}

/// The frame that the window is put into has no close box.
void ClosingProgress::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ParentChange && parentWidget()) {
        // CustomizeWindowHint turns off the default title bar buttons, and only the title is then
        // asked for. The parent is tested first because the event also comes when a widget loses
        // its parent.
        parentWidget()->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    }
    Form::changeEvent(event);
}

void ClosingProgress::copy_archive() {
    // Reached only while pcnamf_ is not empty, as the button is disabled until then.
    disk_->send([this] { copy_into(session, pcnamf_, disk_->path()); });
}

VibDir::VibDir(Desktop& desktop) : Form(desktop, "Перегляд минулих років"), years_(year_folders(session).rows) {
    Grid& list = grid(years_, {{"Ім'я папки", YEARS.dr, 12}, {"Рік", YEARS.drname}}).lines(10).with_placeholder();
    const auto go = [this, &list] { go_to(list.current()); };
    Button& confirm = button("Перейти на вищевказаний рік", go).tip("Перейти на вищевказаний рік");
    // Activating a row switches at once, while Return and Enter only move the focus to the button,
    // so the keyboard user still has to confirm.
    list.on_activate(go).key(Qt::Key_Return, [&confirm] { confirm.focus(); }).key(Qt::Key_Enter, [&confirm] {
        confirm.focus();
    });
    set_body(column({heading("Виберіть необхідний рік"), list, row({spring(), confirm, exit_button(*this)})}));
}

void VibDir::go_to(const Row& year) {
    close_form();
    // With an empty list there is no row, and the window just closes. If another window refuses to
    // close, the current year stays. The reload is passed in as a function, so switch_year decides
    // when it runs.
    if (year && close_windows(desktop)) switch_year(session, year[YEARS.dr], [this] { reload(desktop); });
}

}  // namespace kriostor
