#include "service/year_switch.h"

#include <QRegularExpression>

#include "schema/shell_tables.h"

namespace kriostor {
namespace {

/// Where the settings of that folder cannot be read, the session stays in the folder whose settings are still in
/// force, and whose year the window title and the menus show: the data of one year are never saved with the settings
/// of another.
void enter(Session& session, const QString& folder, const Reload& reload) {
    const QString before = session.tables.data_folder();
    session.tables.set_data_folder(folder);
    try {
        reload();
    } catch (const Error&) {
        session.tables.set_data_folder(before);
        throw;
    }
}

/// Gives what `work` did. Should it fail, the session goes back; the user is told why it failed, and then why the
/// settings could not be read on the way back, if they could not.
QString enter_and_do(Session& session, const QString& folder, const Reload& reload, const YearWork& work) {
    const QString before = session.tables.data_folder();
    enter(session, folder, reload);
    try {
        return work();
    } catch (const Error& failure) {
        after_done(failure.message(), [&] { enter(session, before, reload); });
        throw;
    }
}

bool holds_a_year(Session& session, const QString& folder) {
    if (session.tables.exists(in_folder(folder, GLOB))) return true;
    session.dialogs.show({.text = "ПОМИЛКА!!!\nНемає файлу з глобальними установками", .icon = Icon::none});
    return false;
}

}  // namespace

WorkTable year_folders(const Session& session) {
    static const QRegularExpression year_folder(R"(\ADATA(\d\d)?\z)");
    WorkTable years(YEARS);
    for (const QString& name : session.host.folders_in(session.host.root(), "DATA*")) {
        const QString folder = name.toUpper();
        if (!folder.contains(year_folder)) continue;
        const QString digits = folder.mid(4);
        const QString caption = digits.isEmpty() ? "Поточний " + QString::number(session.pyear)
                                                 : QString("Архiв   ") + (digits.toInt() > 90 ? "19" : "20") + digits;
        years.append({{YEARS.dr, folder}, {YEARS.drname, caption + " рiк"}});
    }
    years.sort({descending(YEARS.drname)});
    return years;
}

bool switch_year(Session& session, const QString& folder, const Reload& reload) {
    if (!holds_a_year(session, folder)) return false;
    enter_and_do(session, folder, reload, [] { return QString(); });
    return true;
}

void visit_year(Session& session, const QString& folder, const Reload& reload, const YearWork& work) {
    if (!holds_a_year(session, folder)) return;
    const QString before = session.tables.data_folder();
    const QString done = enter_and_do(session, folder, reload, work);
    after_done(done, [&] { enter(session, before, reload); });
}

}  // namespace kriostor
