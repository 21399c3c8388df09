/*
 * Opens the Qt application, builds host, session, desktop and application on the stack, and runs
 * the event loop until the application reports its end. Each of the four is built from the one
 * before it, so they are torn down in the reverse order. The process returns 1 when there is no
 * display, when the start is refused, or when an Error reaches main.
 */
#include <QApplication>
#include <QFileInfo>
#include <QSessionManager>
#include <iostream>

#include "hv_lib/look.h"
#include "hv_lib/widget_dialogs.h"
#include "shell/forms/application.h"

namespace kriostor {
namespace {

/// Anything that is not a logical "true" counts as false.
bool is_true(const QString& argument) {
    return QStringList{"T", ".T.", "TRUE"}.contains(argument, Qt::CaseInsensitive);
}

bool has_display() {
#ifdef Q_OS_LINUX
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#else
    return true;
#endif
}

/// qxv [DEVELOPER_RUN [MAIN_PC]]
int run_program(Dialogs& dialogs) {
    const QString program = QApplication::applicationFilePath();
    const QStringList arguments = QApplication::arguments();
    Host host = Host::from_environment(program);
    Session session(host, dialogs);
    Desktop desktop(session);
    // A missing argument comes from value() as an empty string, which is_true counts as false.
    Application application(desktop, {.rrp = is_true(arguments.value(1)),
                                      .is_main = is_true(arguments.value(2)),
                                      .version = {KRIOSTOR_VERSION, QFileInfo(program).lastModified().date()}});
    application.on_end = [] { QApplication::exit(); };
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &application.window(), [&](QSessionManager& manager) {
        if (!manager.allowsInteraction()) return;
        application.close_prg();
        // The program may still be running after close_prg; then the logout is cancelled instead
        // of ending it by force.
        application.has_ended() ? manager.release() : manager.cancel();
    });
    return application.start() ? QApplication::exec() : 1;
}

}  // namespace
}  // namespace kriostor

int main(int argc, char** argv) {
    // Asked before QApplication is constructed, because Qt aborts the process when it can't open a
    // display.
    if (!kriostor::has_display()) {
        std::cerr << "Kriostor is a desktop program, and there is no display here (DISPLAY is not set).\n";
        return 1;
    }
    const QApplication qt(argc, argv);
    // Closing the last window must not leave the event loop; on_end does that.
    QApplication::setQuitOnLastWindowClosed(false);
    kriostor::apply_look();
    // Declared outside the try block, so that the handler can still show the message once the
    // session is gone.
    kriostor::WidgetDialogs dialogs;
    try {
        return kriostor::run_program(dialogs);
    } catch (const kriostor::Error& error) {
        dialogs.stop(error.message());
        return 1;
    }
}
