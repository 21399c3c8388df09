#pragma once

#include <QDir>

#include "console_dialogs.h"
#include "shell/start_up.h"

namespace kriostor {

/// A session on the installation of a drives folder, loaded as the program loads it, with every right and no login.
struct OpenedInstallation {
    explicit OpenedInstallation(const QString& drives) : host(QDir(drives).absolutePath()) {
        if (!installation_exists(host) || !load_installation(session)) throw Error("No installation in " + drives);
    }

    Host host;
    ConsoleDialogs dialogs;
    Session session{host, dialogs};
};

}  // namespace kriostor
