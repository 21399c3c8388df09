/*
 * Sets up an installation for one variant and runs the program on it. prepared_copy copies the
 * given drives, sets a known password, lets the variant change settings and markers, and makes the
 * morning archive. A Stage copies that result once more, starts the program and logs in, then
 * notes the data folder and a fingerprint of the files, against which is_spoilt tells whether a
 * command has changed them.
 */
#include "tour_stage.h"

#include <QDirIterator>
#include <filesystem>

#include "console_dialogs.h"
#include "foundation/command_ids.h"
#include "foundation/markers.h"
#include "schema/shell_tables.h"
#include "service/year_closing.h"
#include "shell/forms/login_form.h"

namespace kriostor {
namespace {

// prepared_copy stores it and the Stage logs in with it, so both must use the same one.
constexpr const char* password = "tour";

/// Reports propose periods that end today, so on any other day they would find less of the sample's year.
Host host_at_years_end(const QString& drives) {
    Host host(drives);
    if (!installation_exists(host)) throw Error("There is no installation to tour.");
    const int year = Tables(host)[GLOB].find(GLOB.kod, "year_vv")[GLOB.znach];
    // The year is captured by value, as the clock outlives this function. The clock stands still
    // at 10:30.
    host.clock = [year] { return QDateTime(QDate(year, 12, 31), QTime(10, 30)); };
    return host;
}

void set_setting(Session& session, const char* key, const char* value) {
    session.tables.save(session.tables[OD].find(OD.zn, key).set(OD.value, value));
}

void give_role(Session& session, const Marker& role) {
    role.set(session.host);
    marker::entry_ban.set(session.host);
}

void in_edition_jh(Session& session, const Marker& role) {
    set_setting(session, "IDK", "18659034");
    give_role(session, role);
}

void in_edition_qoz(Session& session) {
    set_setting(session, "IDK", "60274915");
    set_setting(session, "PNAKL_ZVED", "1");
}

// The tour takes the front variant again for its last walk, so it matters which one stands first.
const Variant variants[] = {
    {"single PC"},
    {"main PC, edition JH",
     [](Session& session) { in_edition_jh(session, marker::base1); },
     {"nakls", "vet", "rf", "act_p"}},
    {"second PC, edition JH", [](Session& session) { in_edition_jh(session, marker::base2); }},
    {"main PC",
     [](Session& session) { give_role(session, marker::base1); },
     {"sper_zv", "sper_zva", "sper_zvb", "sper_zvz"}},
    {"second PC", [](Session& session) { give_role(session, marker::base2); }},
    {"laboratory", [](Session& session) { give_role(session, marker::lab); }},
    {"server", [](Session& session) { give_role(session, marker::serv); }},
    {"edition QOZ", in_edition_qoz, {"nakls", "rf"}},
    {"closed year", [](Session& session) { zakl(session); }, {}, true},
};

}  // namespace

std::span<const Variant> tour_variants() {
    return variants;
}

// Links are followed, so that nothing behind one is ever written.
DrivesCopy::DrivesCopy(const QString& drives) {
    if (!folder_.isValid()) throw Error(folder_.errorString());
    std::filesystem::copy(QDir(drives).filesystemPath(), QDir(path()).filesystemPath(),
                          std::filesystem::copy_options::recursive);
}

size_t DrivesCopy::fingerprint() const {
    size_t sum = 0;
    for (QDirIterator files(path(), QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        const QFileInfo file = files.nextFileInfo();
        // A sum does not depend on the order in which the files are found. Contents are not read,
        // so a file rewritten with the same bytes still counts as changed through its time. The
        // path includes the temporary folder, so sums can be compared only within one copy.
        sum += qHashMulti(0, file.filePath(), file.size(), file.lastModified().toMSecsSinceEpoch());
    }
    return sum;
}

std::unique_ptr<DrivesCopy> prepared_copy(const QString& drives, const Variant& variant) {
    auto copy = std::make_unique<DrivesCopy>(drives);
    Host host = host_at_years_end(copy->path());
    for (const char removable : {'A', 'F'}) host.provide_drive(removable);
    ConsoleDialogs dialogs;
    Session session(host, dialogs);
    if (!load_installation(session)) throw Error("The installation cannot be loaded.");
    set_password(session, session.settings.plux_hv, password);
    if (variant.prepare) variant.prepare(session);
    // Loaded again, because the variant may have changed settings that the first load has read.
    load_installation(session);
    morning_archive(session);
    return copy;
}

Stage::Stage(const QString& drives, const Variant& variant, Dialogs& dialogs,
             const std::function<void(FmBlank&)>& at_start)
    : copy(drives),
      host(host_at_years_end(copy.path())),
      session(host, dialogs),
      desktop(session),
      application(desktop, {.version = {"8.0"}}) {
    desktop.wait_for = [&](FmBlank& form) {
        at_start(form);
        // at_start has seen the login form by now, while it is still open, which is what lets the
        // tour take its picture.
        if (dynamic_cast<VhidForm*>(&form) && log_in(session, session.settings.plux_hv, password)) form.accept();
    };
    if (!application.start()) throw Error(QString("The program did not start as: ") + variant.name);
    if (variant.in_closed_year) {
        // Has to come before the folder and the fingerprint are noted below; otherwise the stage
        // would count as spoilt from the start.
        session.tables.set_data_folder(closed_year_folder(session.nyear - 1));
        for (const Command<> command : {cmd::ust, cmd::retitle, cmd::dm}) application.run(command);
    }
    // Lets pending events run first, so that files they write are already part of the fingerprint.
    QApplication::processEvents();
    fingerprint_ = copy.fingerprint();
    data_folder_ = session.tables.data_folder();
}

bool Stage::is_spoilt() const {
    // The fingerprint, which walks the whole tree, is taken only when the first two tests have
    // found nothing.
    return application.has_ended() || session.tables.data_folder() != data_folder_ ||
           copy.fingerprint() != fingerprint_;
}

}  // namespace kriostor
