/*
 * Carries archives between the program's archive folder and a removable disk. Sending packs a
 * parcel's tables into the archive folder and then copies the result to the disk; taking runs the
 * other way and restores the tables from the local copy, not from the disk.
 */
#include "service/disk_exchange.h"

#include "platform/host/paths.h"
#include "platform/transfer/progress_line.h"
#include "service/archive_names.h"
#include "service/data_archive.h"
#include "service/restore.h"
#include "service/table_tools.h"
#include "stock/dose_stock.h"

namespace kriostor {
namespace {

QStringList tables_of(const Parcel& parcel) {
    return QString(parcel.tables).split(' ');
}

}  // namespace

QString disk_path(const QString& typed) {
    const QString path = typed.trimmed();
    // An empty path stays empty and does not become a lone backslash, which would mean the root of
    // the current drive. "F:" becomes "F:\", and "F:\" stays as it is.
    return path.isEmpty() || path.endsWith('\\') ? path : path + '\\';
}

bool disk_ready(const Host& host, const QString& disk) {
    // "F:\" has a colon second, so drive F is asked. A network path has none there and must be a
    // full path to an existing folder. An empty path also goes to the second branch, so disk[0] is
    // never read from it.
    return disk.mid(1, 1) == ":" ? host.drive_ready(disk[0]) : is_full_path(disk) && host.is_folder(disk);
}

QString no_disk_text(const QString& disk) {
    return "Відсутня дискета в дисководі " + disk.left(1).toUpper() + ":!";
}

void copy_into(Session& session, const QString& file, const QString& folder) try {
    const ProgressLine progress(session.dialogs, "Копіювання файлу " + file);
    if (!session.host.is_folder(folder)) session.host.make_folder(folder);
    session.host.copy_file(file, join_path(folder, file_name_of(file)));
} catch (const Error& error) {
    throw Error("Копіювання завершилось невдачею!\n" + error.message());
}

void send_parcel(Session& session, const Parcel& parcel, const QString& disk) {
    const QString archive = archive_folder(session) + parcel.archive;
    try {
        pack_data(session, archive, table_masks(session.tables.data_folder(), tables_of(parcel)));
    } catch (const Error& error) {
        throw Error("Створити архів не вдалося!\nОперація відміняється.\n" + error.message());
    }
    copy_into(session, archive, disk);
}

void take_parcel(Session& session, const Parcel& parcel, const QString& disk) {
    const QString sent = join_path(disk, parcel.archive);
    if (!session.host.exists(sent)) throw Error(parcel.not_on_disk);
    copy_into(session, sent, archive_folder(session));

    // The tables and the stock counted from them are committed together. The copied archive is
    // outside the transaction and stays in the archive folder when the restoring fails.
    Transaction change(session.tables);
    restore_tables(session, archive_folder(session) + parcel.archive, tables_of(parcel));
    if (parcel.moves_stock) doz_new(session.tables);
    change.commit();
}

}  // namespace kriostor
