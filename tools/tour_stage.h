#pragma once

#include <QTemporaryDir>

#include "shell/forms/application.h"

namespace kriostor {

/// A role, an edition or a year in which the menus differ.
struct Variant {
    const char* name;
    /// Changes the copy of the installation, once.
    void (*prepare)(Session&) = nullptr;
    /// Commands that print on other layouts here, and are therefore run again.
    std::vector<const char*> again = {};
    /// Everything that the menus offer is run again.
    bool in_closed_year = false;
};
std::span<const Variant> tour_variants();

/// A throwaway copy of a drives folder.
class DrivesCopy {
public:
    explicit DrivesCopy(const QString& drives);

    QString path() const { return folder_.path(); }
    /// Differs whenever a file has been written, made or removed.
    size_t fingerprint() const;

private:
    QTemporaryDir folder_;
};

/// A copy of the installation made into `variant`, with today's archive behind it.
std::unique_ptr<DrivesCopy> prepared_copy(const QString& drives, const Variant& variant);

/// The program on a copy of its own, with the privileged user logged in.
struct Stage {
    /// `at_start` sees every modal form of the start, the login before it is passed.
    Stage(const QString& drives, const Variant& variant, Dialogs& dialogs,
          const std::function<void(FmBlank&)>& at_start);

    /// A command has left something behind that the next one would notice.
    bool is_spoilt() const;

    DrivesCopy copy;
    Host host;
    Session session;
    Desktop desktop;
    Application application;

private:
    size_t fingerprint_;
    QString data_folder_;
};

}  // namespace kriostor
