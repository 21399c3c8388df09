/*
 * Packs the program's data into archives and decides what a failure means for the caller. arch
 * checks the entry ban, takes the next name, packs, and on the main PC stamps the date and may
 * offer to send the file; require_archive wraps it for work that must not go on without an
 * archive. The partial and closing archives call pack_data directly, so their errors reach the
 * caller as Error instead of a dialog. All packing ends in pack_data, which holds the tables
 * still.
 */
#include "service/data_archive.h"

#include "foundation/markers.h"
#include "platform/transfer/archive.h"
#include "schema/service_tables.h"
#include "schema/shell_tables.h"
#include "service/archive_names.h"
#include "service/table_tools.h"

namespace kriostor {
namespace {

// Turns an Error into a message and false. With lmess off a failure is still shown, as a notice,
// while success stays silent.
bool pack_and_report(Session& session, const QString& path, const QString& password, bool lmess) {
    try {
        pack_data(session, path, {session.tables.data_folder(), "ALLDAT"}, password);
    } catch (const Error& error) {
        const QString message = "Архівний файл " + path + " - НЕ створено.\n" + error.message();
        lmess ? session.dialogs.stop(message) : session.dialogs.notice(message);
        return false;
    }
    if (lmess) session.dialogs.inform(archive_made(path));
    return true;
}

/// A closed year stamps its own copy: its archive says nothing about today's data.
void stamp_archive_date(Session& session) {
    const TableRef stamp = in_folder(session.tables.data_folder(), DAT_ARCH);
    Transaction change(session.tables);
    if (!session.tables.exists(stamp)) change.create(stamp);
    // An empty table gives a row that tests false, and the date then goes into a new row;
    // otherwise the one row is overwritten.
    const Row row = change[stamp].first();
    change.update(row ? row : change[stamp].new_row(), {{DAT_ARCH.dat, session.today()}});
    change.commit();
}

}  // namespace

Archived arch(Session& session, const ArchOptions& options) {
    // llarch lets a caller archive without the entry ban.
    if (!options.llarch && lacks_entry_ban(session)) {
        session.dialogs.stop(
            "Включіть, будь ласка, заборону на вхід до програми!\nАрхівація можлива лише в монопольному режимі!");
        return Archived::refused;
    }
    const QString path = next_archive(session);
    // Matters for a closed year, whose name has no counter: the second attempt finds the first
    // archive and keeps it.
    if (session.host.exists(path)) {
        session.dialogs.show({.text = "Файл " + archive_folder(session) + archive_stem(path) + " вже iснує.",
                              .icon = Icon::none,
                              .caption = ""});
        return Archived::already_there;
    }
    const QString password = session.old_year() ? QString() : archive_password(session);
    if (!pack_and_report(session, path, password, options.lmess)) return Archived::failed;

    if (session.plmain_pc) {
        stamp_archive_date(session);
        // All conditions must hold before the user is asked, and a caller that gives no exp_2_ftp
        // is never asked.
        const bool sends = options.exp_2_ftp && session.settings.is_jh && session.pbase == BaseRole::second;
        if (sends && session.dialogs.confirm("Скопіювати файл на сервер FTP?")) options.exp_2_ftp(path);
    }
    return Archived::made;
}

bool arch_vidnovl(Session& session, const QString& ar_name, bool lmess) {
    // In a closed year nothing is packed and the answer is true, so the restore may go on.
    return session.old_year() || pack_and_report(session, next_safety_archive(session, ar_name), {}, lmess);
}

QString archive_made(const QString& path) {
    return "Архівний файл " + path + " - створено.";
}

QString require_archive(Session& session, const ArchOptions& options) {
    // Taken before arch runs: once number 01 is written, next_archive would answer with 02.
    const QString path = next_archive(session);
    const Archived result = arch(session, options);
    // An archive that already exists is no failure; it gives an empty path, which tells the caller
    // that nothing new was made.
    if (result == Archived::failed || result == Archived::refused) {
        throw Error("Створити архів не вдалося!\nОперація відміняється.");
    }
    return result == Archived::made ? path : QString();
}

QString arch_b1(Session& session) {
    if (session.old_year()) return {};
    const QString path = next_partial_archive(session);
    // Packs only the tables that BASE21 lists, not the whole folder.
    pack_data(session, path, table_masks("DATA", listed_names(session.tables[BASE21].rows(), BASE21.fname)));
    return path;
}

QString arch_zkl(Session& session) {
    const QString path = closing_archive(session, session.nyear);
    pack_data(session, path, {session.tables.data_folder()});
    return path;
}

QString archive_password(Session& session) {
    // An empty password is also what the callers without one pass to pack_data.
    if (!session.settings.parch_p) return {};
    return pas(session.settings.scrambler, session.tables[ARCH_P].first()[ARCH_P.ps], 0);
}

void pack_data(Session& session, const QString& path, const QStringList& contents, const QString& password) {
    session.host.make_folder(path.left(path.lastIndexOf('\\') + 1));
    // The hold needs a name: an unnamed one would end at once, and tables could change while they
    // are being packed.
    [[maybe_unused]] const Hold still = session.tables.hold_still();
    pack_archive(session.host, session.dialogs, path, contents, password);
}

}  // namespace kriostor
