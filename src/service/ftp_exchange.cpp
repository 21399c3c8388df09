/*
 * Carries an archive between two PCs as two files on an FTP server: the archive under one fixed
 * name, and a one-row table that tells its real name and a date. The sending side uploads that
 * table last; the receiving side reads it first and decides by it whether the archive is wanted. A
 * wanted archive is downloaded aside, read through, moved into the archive folder and merged. Its
 * date is then stored in ARC_1, which the next run compares with the one on offer.
 */
#include "service/ftp_exchange.h"

#include <QRegularExpression>
#include <QScopeGuard>

#include "foundation/options.h"
#include "platform/host/paths.h"
#include "platform/text/dates.h"
#include "platform/transfer/ftp.h"
#include "platform/transfer/zip.h"
#include "schema/service_tables.h"
#include "service/archive_names.h"
#include "service/restore.h"

namespace kriostor {
namespace {

constexpr auto remote_archive = "MESS_2_1.Z";
constexpr auto name_table = "ARC.DBF";
constexpr auto no_connection = "Не вдалося з'єднатись з FTP-сервером";
/// The name table holds one row; an archive is of a few tables, packed.
constexpr qint64 largest_name_table = 64 << 10;
constexpr qint64 largest_archive = qint64(1) << 30;

/// The morning archive may be sent with nobody at the screen.
void stop_briefly(Session& session, const QString& text) {
    session.dialogs.show({.text = text, .icon = Icon::stop, .timeout_ms = 3000});
}

/// Nothing, after a message, when the server is not reached.
std::optional<FtpSession> connect(Session& session) {
    // Without the table FTP_CONN the result is empty and nothing is shown, unlike a blank host,
    // which gives a message.
    if (!session.tables.exists(FTP_CONN)) return {};
    const Row row = session.tables[FTP_CONN].first();
    const FtpAccount account{.host = row[FTP_CONN.hst].trimmed(),
                             .port = row[FTP_CONN.port] == 0 ? 21 : row[FTP_CONN.port],
                             .login = row[FTP_CONN.login].trimmed(),
                             .password = reveal(session.settings.scrambler, row[FTP_CONN.pass].trimmed())};
    if (account.host.isEmpty()) {
        stop_briefly(session, no_connection);
        return {};
    }
    // Only an FtpError becomes a message here; any other exception goes on to the caller.
    try {
        return std::make_optional<FtpSession>(account, session.dialogs);
    } catch (const FtpError& error) {
        stop_briefly(session,
                     error.stage == FtpError::Stage::network ? "Відсутнє з'єднання з інтернет" : no_connection);
        return {};
    }
}

// The name field is widened where the path is longer than the schema allows: a path of 60
// characters against a width of 40 gives a column of 60. The commit has to come before the bytes
// are read back, as an uncommitted table is not yet on the disk.
QByteArray write_name_table(Session& session, const QString& arch_name) {
    const QString path = join_path(folder_of(arch_name), name_table);
    const TextField fname{ARC.fname.name, std::max<int>(ARC.fname.width, arch_name.size())};
    Transaction change(session.tables);
    change.create(TableRef(path), {fname, ARC.dt});
    change.append(TableRef(path), {{ARC.fname, arch_name}, {ARC.dt, session.host.now()}});
    change.commit();
    return session.host.read_file(path);
}

Row read_name_table(Session& session, const QByteArray& bytes) {
    const QString path = join_path("ROB", name_table);
    // Never committed: the table is read without reaching the disk.
    Transaction scratch(session.tables);
    scratch.write_file(path, bytes);
    return scratch[TableRef(path)].first();
}

/// Under another name until it has come whole and reads as an archive, so that a failed download replaces nothing.
void fetch_archive(Session& session, FtpSession& server, const QString& archive) {
    const Host& host = session.host;
    host.make_folder(archive_folder(session));
    Host::Aside arriving = host.begin_aside(archive);
    const auto clear = qScopeGuard([&] {
        // The file is let go first, since Windows normally refuses to delete an open one. This
        // also runs after a successful rename, when nothing is left under this name, and an Error
        // from that is swallowed too.
        arriving.file.reset();
        try {
            host.files->remove(arriving.host_path);
        } catch (const Error&) {
            // What went wrong before is the one to tell; a later write in the folder clears the file.
        }
    });
    server.get(remote_archive, arriving.host_path, largest_archive);
    // Walks to the last entry. The rename has not happened yet, so an older archive of the same
    // name stays in place when this throws.
    try {
        ArchiveReader reader(host.files->open(arriving.host_path, Files::Mode::read));
        while (reader.next()) {
        }
    } catch (const Error& damage) {
        throw Error(QString("Архів %1 з FTP-сервера пошкоджений.\n%2").arg(file_name_of(archive), damage.message()));
    }
    arriving.file.reset();
    host.files->rename(arriving.host_path, host.host_path(archive));
}

// With K as the letter, K$2006.ZIP, K$2006Z.ZIP and K$2006_31_12_05.ZIP pass, while K2006.ZIP does
// not. The pattern knows capitals only, so the caller turns the name to upper case first.
bool is_second_pc_archive(const Session& session, const QString& name) {
    static const QRegularExpression after_letter(R"(\A\$\d{4}(_\d\d_\d\d_\d\d|Z)?\.ZIP\z)");
    return name.startsWith(archive_letter(session)) && name.mid(1).contains(after_letter);
}

}  // namespace

void exp_2_ftp(Session& session, const QString& arch_name) {
    if (arch_name.isEmpty()) return session.dialogs.stop("Відсутній параметр");
    if (!session.host.exists(arch_name)) return stop_briefly(session, "Відсутній архів для передачі");
    std::optional<FtpSession> server = connect(session);
    if (!server) return;
    try {
        // Made before anything is sent, so that a failure to write it leaves the server's two
        // files as they were.
        const QByteArray name = write_name_table(session, arch_name);
        server->put(remote_archive, *session.host.files->open(session.host.host_path(arch_name), Files::Mode::read));
        // Second, so that the receiver never reads a new name before its archive is whole.
        server->put(name_table, name);
    } catch (const Error&) {
        return stop_briefly(session, "Не вдалося загрузити файл  на FTP-сервер");
    }
    session.dialogs.inform("Завантаження файлу відбулось вдало!");
}

QString imp_2_ftp(Session& session) {
    std::optional<FtpSession> server = connect(session);
    if (!server) return {};
    const Row offered = read_name_table(session, server->get(name_table, largest_name_table));
    const QString fname = offered[ARC.fname].trimmed();
    // The sender stores the path it was given on its own PC; just the file name is kept and joined
    // to this PC's archive folder.
    const QString name = file_name_of(fname).toUpper();
    if (!is_second_pc_archive(session, name)) {
        session.dialogs.stop("Архів на файловому сервері називається " + fname + "\n\nа повинен починатися з " +
                             archive_letter(session) + "$\n\nОПЕРАЦІЯ СКАСОВАНА!");
        return {};
    }

    const QString archive = archive_folder(session) + name;
    const QString about = "Файл " + archive + ",\nщо створений " + moment_text(offered[ARC.dt]) + '\n';
    const Options last(session.tables, ARC_1);
    // An equal date counts as taken: after 10:00 is stored, 10:00 and 09:59 are refused and 10:01
    // is fetched. The date is the moment of sending, so the same archive sent again counts as new.
    // With no date stored yet, the archive is fetched.
    if (last[ARC_1.dt].isValid() && last[ARC_1.dt] >= offered[ARC.dt]) {
        session.dialogs.stop(about + "вже завантажений!");
        return {};
    }
    session.host.make_folder(archive_folder(session));
    fetch_archive(session, *server, archive);
    server.reset();

    {
        // The hold is declared before the transaction and so outlives it. ARC_1 gets the new date
        // only once vidnovl has returned: if the merge throws, the old date stays and the same
        // archive can be fetched again.
        const Hold still = require_safety_archive(session, archive);
        Transaction change(session.tables);
        vidnovl(session, archive);
        change.update(last.row(), {{ARC_1.fname, archive}, {ARC_1.dt, offered[ARC.dt]}});
        change.commit();
    }
    return about + "завантажений!";
}

}  // namespace kriostor
