#pragma once

#include <QTimer>

#include "shell/forms/main_window.h"
#include "shell/forms/window_places.h"
#include "shell/start_up.h"

namespace kriostor {

struct StartOptions {
    bool rrp = false;      ///< a developer run
    bool is_main = false;  ///< counts as the main PC wherever the tree lies
    Version version;
};

/// The program from the splash screen to the exit, but for the event loop. It gives the desktop all its commands.
class Application {
public:
    Application(Desktop& desktop, StartOptions options);

    /// `qx`: the start, up to the moment when a user is at work. False when the program must end instead; the user
    /// has been told why.
    bool start();

    /// Runs a command as a menu does. An Error is shown and nothing more.
    void run(Command<> command);
    /// The same after a look at the user's rights.
    void press(const ToolButton& button);

    /// The shutdown handler: asks, and ends the program.
    void close_prg();
    /// A tick of the close timer.
    void close_if_shut_out();

    MainWindow& window() { return window_; }
    bool has_ended() const { return ended_; }
    /// Called at the end, to leave the event loop.
    Action on_end;
    /// Sees the Error of a command in the user's place.
    std::function<void(const Error&)> on_error;

private:
    void add_commands();
    void add_toolbar_commands();
    bool open_installation();
    bool log_in();
    void begin_work();
    void change_user();
    bool in_current_year();
    void retitle();
    bool confirm_exit();
    void end();
    void reporting(const Action& work);

    Desktop& desktop_;
    Session& session_;
    StartOptions options_;
    MainWindow window_;
    std::unique_ptr<QWidget> splash_;
    std::optional<WindowPlaces> places_;
    QTimer close_timer_;
    bool birthdays_due_ = false;
    bool at_work_ = false;
    bool saving_for_close_ = false;
    bool ended_ = false;
};

}  // namespace kriostor
