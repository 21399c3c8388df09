/*
 * Covers the steps between launching the program and showing its window: finding or creating the
 * data, loading it, the morning archive, the check on workstations, and the texts for titles.
 * load_installation has to run before morning_archive and workstation_may_start, because both read
 * the role of the PC, and the archive also reads the settings. Whether the data lies on drive D
 * decides which PC archives and which one has to wait.
 */
#include "shell/start_up.h"

#include "platform/text/dates.h"
#include "platform/text/strings.h"
#include "platform/transfer/archive.h"
#include "schema/shell_tables.h"
#include "schema/starting_rows.h"
#include "schema/stock_tables.h"
#include "service/archive_names.h"
#include "service/data_archive.h"
#include "shell/settings_loader.h"
#include "shell/users.h"

namespace kriostor {
namespace {

bool on_drive_d(const Host& host) {
    return host.root().contains("D:\\", Qt::CaseInsensitive);
}

}  // namespace

bool installation_exists(const Host& host) {
    if (!host.is_folder(host.root())) return false;
    QStringList folders = host.folders_in(host.root(), "DATA*");
    if (host.is_folder("ALLDAT")) folders << "ALLDAT";
    // A data folder counts only if it holds at least one DBF file, so an empty DATA folder does
    // not block a first installation.
    return std::ranges::any_of(folders,
                               [&](const QString& folder) { return !host.files_in(folder, "*.DBF").isEmpty(); });
}

void create_first_installation(Session& session, const QString& enterprise, const QString& password) {
    if (is_blank(enterprise)) throw Error("Вкажіть назву підприємства.");
    if (installation_exists(session.host)) throw Error("База даних уже існує: " + session.host.root());
    // Both refusals above come before anything is created; the drive is then provided before the
    // folder that may lie on it.
    if (on_drive_d(session.host)) session.host.provide_drive('D');
    session.host.make_folder(session.host.root());

    // One commit at the end covers the tables, the enterprise's name and the administrator, so
    // they appear together.
    Transaction change(session.tables);
    create_installation(session.tables, session.today().year(), session.today().month());
    for (const char* key : {"NGOSP", "SNAME"})
        change.update(change[OD].find(OD.zn, key), {{OD.value, enterprise.trimmed()}});
    const Row administrator = add_user(session, {.pcuser = "Адміністратор"}, password);
    set_default_user(session.tables, administrator[USERS.lux]);
    change.commit();
}

void decide_main_pc(Session& session, bool is_main) {
    session.plmain_pc = is_main || on_drive_d(session.host);
}

bool load_installation(Session& session) {
    clear_abandoned_unpacking(session.host);
    if (!ust(session)) return false;
    // Set only after ust has succeeded, when nyear is the year just read.
    session.pyear = session.nyear;
    // One look at the dates, without keeping the orders: a command that never reads them starts light.
    QDate latest;
    session.tables.pass(ORD, [&](const Row& order) {
        latest = std::max(latest, order[ORD.dat]);
        // Goes on to the last row, since the greatest date may stand anywhere in the table.
        return true;
    });
    // With 2024 as the working year, an order dated 3 January 2025 gives true. An empty table
    // leaves a null date, whose year is 0, and gives false.
    session.plyear2 = latest.year() == session.nyear + 1;
    return true;
}

bool morning_archive(Session& session, std::function<void(const QString& path)> exp_2_ftp) {
    // A PC of a pair archives even when pdayar is off.
    const bool wanted = session.settings.pdayar || session.pbase != BaseRole::single;
    // The day's first archive serves as the mark that the work is done, so a second start on the
    // same day returns false.
    if (session.rrp || !wanted || !on_drive_d(session.host) || session.host.exists(first_archive_of_day(session)))
        return false;
    arch(session, {.llarch = true, .exp_2_ftp = std::move(exp_2_ftp)});
    return true;
}

bool workstation_may_start(Session& session) {
    if (session.rrp || session.pbase == BaseRole::single || on_drive_d(session.host)) return true;
    // Only the first row is looked at; its date must be today or later.
    if (session.tables.exists(DAT_ARCH) && session.tables[DAT_ARCH].first()[DAT_ARCH.dat] >= session.today())
        return true;
    session.dialogs.stop("Потрібно спочатку запустити програму на основному ПК для ранкової архівації!");
    return false;
}

// Drops hyphens, underscores and spaces: "LAB-PC_2 A" becomes "LABPC2A".
QString pc(const Host& host) {
    return QString(host.machine_name).remove('-').remove('_').remove(' ');
}

QString resource_name(const Session& session) {
    return "FU_" + pc(session.host) + session.settings.plux_hv;
}

QString pcver(const Session& session, const Version& version) {
    QString text = version.product;
    if (version.file_date.isValid()) text += " від " + date_text(version.file_date);
    // A PC outside a pair adds nothing; within one, whatever is not the main role gets the second
    // text.
    if (session.pbase != BaseRole::single) text += session.pbase == BaseRole::main ? " Основний ПК " : " ПК - Дт ";
    if (session.pls != LabRole::none) text += session.pls == LabRole::laboratory ? " Лабораторія " : " Сервер ";
    return text;
}

QString pctitles(const Session& session, const Version& version) {
    return "Devaza RI " + pcver(session, version);
}

QString title_tail(const Session& session, bool with_user) {
    const QString tail = QString(10, ' ') + session.settings.pngosp + " - " + QString::number(session.nyear);
    // The user is added only when asked for and when the name is not empty, so no trailing spaces
    // appear before login.
    return with_user && !session.user.pcuser.isEmpty() ? tail + "   " + session.user.pcuser : tail;
}

QString pctitle(const Session& session, const Version& version) {
    return pctitles(session, version) + title_tail(session);
}

}  // namespace kriostor
