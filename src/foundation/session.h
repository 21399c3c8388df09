#pragma once

#include "foundation/settings.h"
#include "platform/host/dialogs.h"
#include "platform/store/transaction.h"

namespace kriostor {

/// Who is at the keyboard. Until the login it is everybody's rights and nobody's name.
struct User {
    QString pclu;         ///< code
    QString pcuser;       ///< name
    int pnriv = 1;        ///< level; 1 is an administrator
    bool is_buh = true;   ///< accounting
    bool is_krs = true;   ///< the semen store
    bool is_lab = true;   ///< the laboratory
    bool is_vidr = true;  ///< trips and employees
    bool is_zakr = true;  ///< assignment of bulls to farms
    bool is_privileged = false;
};

/// `pbase`: this PC's part in a pair that exchanges archives.
enum class BaseRole { single, main, second };
/// `pls`: this PC's part in the laboratory's exchange.
enum class LabRole { none, laboratory, server };

/// One running copy of the program. Everything that is shared lives here and is passed by reference.
struct Session {
    /// Its transactions refuse to begin once the tree's working year is no longer the one it works in.
    Session(Host& pc, Dialogs& user_dialogs);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Host& host;
    Dialogs& dialogs;
    Tables tables;
    Settings settings;
    User user;

    int nyear = 0;   ///< working year
    int zv_mis = 1;  ///< working month
    int pyear = 0;   ///< the current year, also while a closed one is in use
    QDate pddat;     ///< the start of the period last chosen for a report, if any
    /// The data folder whose GLOB gave `nyear`; empty while the year is being read, and in sessions that set it.
    QString year_folder;

    BaseRole pbase = BaseRole::single;
    LabRole pls = LabRole::none;
    bool plmain_pc = true;  ///< this PC holds the folder tree
    bool rrp = false;       ///< a developer run
    bool ptso_ob = false;   ///< the technicians' money counts in the settlements with farms
    bool pis_rf = true;     ///< the tables of the invoice for payment exist
    bool plsper = false;    ///< collections exist
    bool plyear2 = false;   ///< the orders already reach into the next year

    /// A closed year is in use.
    bool old_year() const { return tables.data_folder().compare("DATA", Qt::CaseInsensitive) != 0; }
    QDate today() const { return host.today(); }
};

/// "DATA23": where a year lies once it is closed.
inline QString closed_year_folder(int year) {
    return QString("DATA%1").arg(year % 100, 2, 10, QChar('0'));
}

/// Passes `right` through, and tells the user when it is missing.
inline bool has_right(Session& session, bool right) {
    if (!right) session.dialogs.stop("В доступі відмовлено!\nЗверністься до адміністратора бази даних.");
    return right;
}

}  // namespace kriostor
