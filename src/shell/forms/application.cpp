/*
 * Takes the program from its start through login and work to its end. start opens the
 * installation, admits the user and lets begin_work start the timer that watches for a shutdown;
 * from then on menu and toolbar commands go through run, which reports errors instead of passing
 * them on. Quitting, closing the window and being shut out all finish in end. The flags at_work_,
 * ended_ and saving_for_close_ keep these paths from starting too early or twice, since dialogs
 * and timers can re-enter the code.
 */
#include "shell/forms/application.h"

#include <QProgressDialog>
#include <QScreen>

#include "foundation/menu_commands.h"
#include "hv_lib/widget_dialogs.h"
#include "shell/commands.h"
#include "shell/forms/developer_forms.h"
#include "shell/forms/enterprise_form.h"
#include "shell/forms/help_form.h"
#include "shell/forms/login_form.h"
#include "shell/forms/monitor_form.h"
#include "shell/forms/shutdown.h"
#include "shell/forms/start_screens.h"
#include "shell/forms/users_form.h"
#include "shell/session_register.h"
#include "shell/settings_loader.h"
#include "shell/shell_commands.h"

namespace kriostor {
namespace {

/// Timers also fire while a long job shows its progress, perhaps in the middle of a transaction.
bool is_in_long_job() {
    // The list includes hidden windows, so a progress dialog that is kept after its job still
    // holds off closing.
    return std::ranges::any_of(QApplication::topLevelWidgets(),
                               [](QWidget* window) { return qobject_cast<QProgressDialog*>(window) != nullptr; });
}

void set_message_caption(Dialogs& dialogs, const QString& pctitles) {
    if (auto* boxes = dynamic_cast<WidgetDialogs*>(&dialogs)) boxes->pctitles = pctitles;
}

}  // namespace

Application::Application(Desktop& desktop, StartOptions options)
    : on_error([&desktop](const Error& error) { desktop.dialogs().stop(error.message()); }),
      desktop_(desktop),
      session_(desktop.session),
      options_(std::move(options)),
      window_(desktop, {.run = [this](Command<> command) { run(command); },
                        .press = [this](const ToolButton& button) { press(button); },
                        .close = [this] { close_prg(); }}) {
    add_folder_commands(desktop);
    add_commands();
    add_toolbar_commands();
    // Only the handler is set here. The timer first runs in begin_work, so no tick comes during
    // the start or login.
    close_timer_.callOnTimeout([this] { close_if_shut_out(); });
}

void Application::add_commands() {
    Commands& commands = desktop_.commands;
    commands.add(cmd::dm, [this] { window_.dm(); });
    commands.add(cmd::ust, [this] { ust(session_); });
    commands.add(cmd::retitle, [this] { retitle(); });
    commands.add(cmd::vers_qx, [this] {
        options_.version.file_date = {};
        retitle();
        // Must follow retitle, which sets the window title too and would replace this longer one.
        window_.setWindowTitle(pctitles(session_, options_.version) + title_tail(session_, false));
    });
    commands.add(cmd::re_wi, [this] { return re_wi(desktop_); });
    // Each of the two windows writes as it goes: what it wrote stays, whether or not it can be read at once. Where it
    // wrote nothing, there is nothing to tell of it.
    const auto reread_settings = [this](bool wrote) {
        after_done(wrote ? "Записане у вікні збережено." : "", [this] { ust(session_); });
    };
    commands.add(cmd::od_pf, [this, reread_settings] {
        if (!re_wi(desktop_)) return;
        OdPfForm form(desktop_);
        form.exec();
        reread_settings(form.wrote());
    });
    commands.add(cmd::od, [this, reread_settings] {
        OdForm form(desktop_);
        form.exec();
        reread_settings(form.wrote());
    });
    commands.add(cmd::vhid, [this] { change_user(); });
    commands.add(cmd::user_id, [this] {
        if (in_current_year()) desktop_.open<UserIdForm>([this] { close_prg(); });
    });
    commands.add(cmd::wk, [this] { desktop_.open<WkForm>(); });
    commands.add(cmd::help, [this] { desktop_.open<HelpForm>(); });
    commands.add(cmd::next_window, [this] {
        const std::vector<FmBlank*> forms = desktop_.forms();
        const auto front = std::ranges::find(forms, desktop_.front()) - forms.begin();
        // Steps to the next window and wraps round: with three windows and the last in front, (2 +
        // 1) % 3 gives the first. The test for an empty list also prevents a division by zero.
        if (!forms.empty()) desktop_.bring_forward(*forms[(front + 1) % forms.size()]);
    });
    commands.add(cmd::quit, [this] {
        if (!confirm_exit()) return;
        // A tree that can no longer be reached must not keep the user in the program.
        reporting([this] { wk(session_, true); });
        end();
    });
    commands.add(cmd::qu_it, [this] {
        if (session_.dialogs.confirm("Ви дійсно бажаєте вийти з програми \"Кріостор\"?", "Кріостор")) close_prg();
    });
    commands.add(cmd::tb_proc, [this](const QString& table) {
        if (table == "ORD" || table == "VET") run(table == "ORD" ? cmd::ord : cmd::vet);
    });
    commands.add(cmd::browse_table, [this] { browse_any_table(desktop_); });
    commands.add(cmd::run_by_name, [this] { run_any_command(desktop_); });
}

void Application::add_toolbar_commands() {
    Commands& commands = desktop_.commands;
    commands.add(cmd::toolbar_shown, [this] { return window_.has_toolbar(); });
    commands.add(cmd::qx_toolbar, [this] { window_.has_toolbar() ? window_.hide_toolbar() : run(cmd::qx_tb); });
    commands.add(cmd::qx_tb, [this] { window_.show_toolbar(tool_buttons()); });
    // Taking the first ten requires that tool_buttons has at least ten.
    commands.add(cmd::qx_tb_02, [this] { window_.show_toolbar(tool_buttons().first(10), false); });
    commands.add(cmd::role_badge, [this] {
        session_.dialogs.inform(session_.pbase == BaseRole::main
                                    ? "Даний ПК є \"ПК-Кт\" (надходження коштів, акти звірки) "
                                    : "Даний ПК є \"ПК-Дт\" (ордери, накладні) ");
    });
    commands.add(cmd::ask_and_arch, [this] {
        if (session_.dialogs.show({"Виконати архівацію,", Icon::question, Buttons::ok_cancel, false})) run(cmd::arch);
    });
    // Anything registered after this return would also be missing when cmd::vib_dir is; other
    // commands belong above it.
    if (!commands.has(cmd::vib_dir)) return;
    commands.add(cmd::vib_dir_and_dm, [this] {
        run(cmd::vib_dir);
        window_.dm();
    });
}

bool Application::start() {
    session_.rrp = options_.rrp;
    set_message_caption(session_.dialogs, pctitles(session_, options_.version));
    // The dialogs of the start are centred on it while it is still hidden.
    window_.setGeometry(window_.screen()->availableGeometry());
    if (!session_.rrp) splash_ = std::make_unique<Zst>(options_.version.product);
    // If any step fails or is declined, at_work_ stays false, and start returns false after the
    // message.
    reporting([this] {
        if (!open_installation()) return;
        splash_.reset();
        window_.showMaximized();
        if (log_in()) begin_work();
    });
    // Covers the paths on which the installation did not open and the splash screen was left up.
    splash_.reset();
    if (at_work_ && birthdays_due_ && session_.user.is_buh) {
        // The list is placed in the room that the toolbar leaves.
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        run(cmd::kerivn_at_start);
    }
    // The command run just above may itself have led to the end of the program.
    return at_work_ && !ended_;
}

bool Application::open_installation() {
    decide_main_pc(session_, options_.is_main);
    if (is_shut_out(session_)) {
        splash_.reset();
        ZstRetu(desktop_).exec();
        PauseForm(desktop_).exec();
        return false;
    }
    // Asked before the first-start form and the loading, and kept, because the answer is needed
    // again for the birthdays once the installation exists.
    const bool is_new = !installation_exists(session_.host);
    if (is_new) {
        splash_.reset();
        // On a workstation that is a network fault, not a new enterprise.
        if (!session_.plmain_pc && !session_.host.is_folder(session_.host.root())) {
            throw Error("Немає доступу до папки з базою даних: " + session_.host.root());
        }
        // Cancelling the form gives up the start without an error.
        if (!FirstStartForm(desktop_).exec()) return false;
    }
    if (!load_installation(session_)) return false;
    retitle();
    // The birthdays follow the morning archive; a new installation knows nobody yet.
    birthdays_due_ = morning_archive(session_, desktop_.commands.action(cmd::exp_2_ftp)) && !is_new;
    return workstation_may_start(session_);
}

bool Application::log_in() {
    const bool admitted = VhidForm(desktop_).exec();
    window_.dm();
    return admitted;
}

void Application::begin_work() {
    window_.show_toolbar(tool_buttons());
    // Titles are built from the session, so they are made again now that a user has logged in.
    retitle();
    places_.emplace(desktop_, "SOFT\\" + resource_name(session_) + ".JSON");
    close_timer_.start(10'000);
    // Set last: until then close_prg does nothing, and a failure in the lines above leaves the
    // program counted as not started.
    at_work_ = true;
}

void Application::change_user() {
    // A cancelled login leaves the title and the open windows as they were.
    if (!in_current_year() || !log_in()) return;
    window_.setWindowTitle("Кріостор " + pcver(session_, options_.version) + title_tail(session_));
    // The action is empty; the call is made for what act does around one.
    for (FmBlank* form : desktop_.forms()) form->act([] {});
}

bool Application::in_current_year() {
    if (session_.old_year()) session_.dialogs.stop("Дану операція доступна лише для поточного року!");
    return !session_.old_year();
}

void Application::retitle() {
    set_message_caption(session_.dialogs, pctitles(session_, options_.version));
    window_.setWindowTitle(pctitle(session_, options_.version));
}

void Application::run(Command<> command) {
    // A click or callback that arrives after the end is dropped.
    if (ended_) return;
    // Windows opened by the command are found by comparing the list before and after it. As errors
    // are caught in between, a window opened before a failure still gets its name.
    const std::vector<FmBlank*> before = desktop_.forms();
    reporting([&] { desktop_.commands.run(command); });
    // CLO knows a window by the command that opened it.
    for (FmBlank* form : desktop_.forms()) {
        // When one command runs another, both see the new window and the outer one names it last.
        if (std::ranges::count(before, form) == 0) form->setObjectName("F_" + QString(command.name).toUpper());
    }
}

void Application::press(const ToolButton& button) {
    // A button with no right attached is open to everybody; that is tested first, since an empty
    // function must not be called.
    if (!button.right || has_right(session_, button.right(session_))) run(button.command);
}

// Nothing caught here reaches the caller, which carries on with its next step. Code that must not
// run after a failure belongs inside `work`.
void Application::reporting(const Action& work) {
    try {
        return work();
    } catch (const Error& error) {
        splash_.reset();
        on_error(error);
    } catch (const std::exception& fault) {
        splash_.reset();
        on_error(Error(QString("Внутрішня помилка програми: ") + fault.what()));
    }
}

bool Application::confirm_exit() {
    return session_.dialogs.confirm("Ви дійсно бажаєте завершити роботу з програмою\"?");
}

void Application::close_prg() {
    // The question comes last, so the user is asked only when closing is possible.
    if (at_work_ && !ended_ && !is_in_long_job() && confirm_exit()) end();
}

void Application::close_if_shut_out() {
    // A tick that cannot act leaves the timer running, so the check is repeated at the next one.
    if (ended_ || is_in_long_job() || !is_shut_out(session_)) return;
    // A dialog is cancelled first, and the event that opened it runs to its end: only then is a document fit to save.
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog || desktop_.has_modal()) {
        FmBlank* form = desktop_.has_modal() ? desktop_.front() : nullptr;
        // Shortens the interval from ten seconds to 200 ms, so that dialogs lying over one another
        // are cancelled quickly, one a tick.
        close_timer_.start(200);
        // A modal form with no other dialog over it is closed by its own close_form; any other
        // dialog on top is closed first.
        if (form && (!dialog || dialog == form->window())) {
            form->act([form] { form->close_form(); });
        } else {
            dialog->close();
        }
        return;
    }
    // A tick during the saving stops here. The test stands below the closing of dialogs, so such a
    // tick can still cancel one that the saving opened.
    if (std::exchange(saving_for_close_, true)) return;
    // Saving leaves the focused box, which may open a picker that nobody is there to answer: the timer cancels it too.
    // A timer that is still delivering this tick would not fire again.
    QTimer canceller;
    canceller.callOnTimeout([this] { close_if_shut_out(); });
    canceller.start(200);
    // A failed save is reported but does not keep the program open.
    reporting([this] { close_clo(desktop_); });
    canceller.stop();
    close_timer_.stop();
    reporting([this] { close_for_maintenance(session_); });
    end();
}

void Application::end() {
    // Set before any window closes: run, close_prg and the timer's check then return at once, so
    // the ending cannot start again from within.
    ended_ = true;
    close_timer_.stop();
    desktop_.begin_ending();
    close_frm(desktop_);
    // There are no places to save if the program ends before begin_work has made them.
    if (places_) places_->save();
    window_.hide();
    if (on_end) on_end();
}

}  // namespace kriostor
