#include "service/restore.h"

#include <QtEndian>
#include <set>

#include "foundation/lookup.h"
#include "platform/host/paths.h"
#include "platform/text/strings.h"
#include "platform/transfer/archive.h"
#include "platform/transfer/progress_line.h"
#include "schema/directories_tables.h"
#include "schema/sales_tables.h"
#include "schema/service_tables.h"
#include "schema/settlements_tables.h"
#include "schema/shell_tables.h"
#include "service/data_archive.h"
#include "service/table_tools.h"

namespace kriostor {
namespace {

/// These tell of this installation now, not of its data: who is in the program, and that today's archive is made.
/// An archive's DAT_ARCH is older than the archive itself, and would keep the workstations from starting.
constexpr const char* never_restored[] = {"WK", "DAT_ARCH"};

bool is_file_of(const Session& session, const QString& file, const QStringList& names) {
    return folder_of(file).compare(session.tables.data_folder(), Qt::CaseInsensitive) == 0 &&
           names.contains(file_name_of(file).section('.', 0, 0));
}

void put_back(Session& session, Transaction& change, const UnpackedArchive& unpacked, const QStringList& files) {
    // Dropping a table takes it exclusively, and leaves no memo or index file of the old one beside the new.
    for (const QString& file : files) {
        if (file.endsWith(".DBF")) change.drop(TableRef(file));
    }
    ProgressLine progress(session.dialogs, "Відновлення даних");
    for (qsizetype done = 0; done < files.size(); ++done) {
        progress.show(done, files.size());
        change.put_file(files[done], unpacked.host_path(files[done]), unpacked.keeper());
    }
}

/// A memo file is read whole with its table. Bytes beyond the blocks that its header counts hold no memo, and no
/// program leaves more than a block of them; many would only cost every session that much memory.
void require_no_slack(const Host& host, const UnpackedArchive& unpacked, const QString& file) {
    constexpr qint64 slack = 1 << 20;
    const bool is_fpt = file.endsWith(".FPT");
    if (!is_fpt && !file.endsWith(".DBT")) return;
    const auto memos = host.files->open(unpacked.host_path(file), Files::Mode::read);
    const QByteArray header = memos->read(0, 8);
    if (header.size() < 8) return;  // the table's reading names the damage
    const auto* bytes = reinterpret_cast<const uchar*>(header.constData());
    const qint64 blocks = is_fpt ? qFromBigEndian<quint32>(bytes) : qFromLittleEndian<quint32>(bytes);
    const qint64 block_size = is_fpt ? qFromBigEndian<quint16>(bytes + 6) : 512;
    if (memos->size() > blocks * block_size + slack) {
        throw Error(QString("Файл %1 довший, ніж записано в ньому самому.").arg(file));
    }
}

/// Reads every table as the store reads its own, memos included, so that a damaged one is refused before anything is
/// replaced: the installation would not open again, nor could the safety archive be restored from inside it. The
/// tables are read by a session of their own, whose memory goes when it does.
void require_sound_tables(const Host& host, const UnpackedArchive& unpacked, const QStringList& files) {
    const auto refusal = [&](const QString& file, const Error& damage) {
        // The folder it was unpacked into means nothing to the user, as the tree names it or as this PC does.
        const QString host_folder = unpacked.host_path("-").chopped(1);
        QString told = damage.message();
        told.replace(unpacked.path(QString()), QString(), Qt::CaseInsensitive).replace(host_folder, QString());
        return Error(QString("В архіві пошкоджено таблицю %1, тож відновлення не виконано й дані не змінено.\n%2")
                         .arg(file.left(file.lastIndexOf('.')) + ".DBF", told));
    };
    for (const QString& file : files) {
        try {
            require_no_slack(host, unpacked, file);
        } catch (const Error& damage) {
            throw refusal(file, damage);
        }
    }
    Tables reader(host);
    for (const QString& file : files) {
        if (!file.endsWith(".DBF")) continue;
        try {
            const Table table = reader[TableRef(unpacked.path(file))];
            std::vector<FieldName> memos;
            for (const Column& column : table.structure().columns()) {
                if (column.type == FieldType::memo || column.type == FieldType::picture) memos.push_back(column.name);
            }
            for (const Row& row : table) {
                for (const FieldName memo : memos) row[memo];
            }
            if (file_name_of(file).compare("GLOB.DBF", Qt::CaseInsensitive) == 0 && !table.find(GLOB.kod, "year_vv")) {
                throw Error("У ній немає робочого року.");
            }
        } catch (const Error& damage) {
            throw refusal(file, damage);
        }
    }
}

/// Two payments are the same when farm, date and sum agree. A point without a farm stands for itself.
using Payment = std::tuple<QString, QString, QDate, Decimal>;

Payment payment_of(Tables& tables, const Row& row) {
    const QString farm = entry_of(tables, PKT, row[NADP.pkt])[PKT.gosp];
    return {farm, farm.isEmpty() ? row[NADP.pkt] : QString(), row[NADP.dat], row[NADP.sum]};
}

/// The payments that the closings before `nyear` have moved out of a table, and so into the opening balances.
std::set<Payment> closed_payments(Tables& tables, const QString& name, int nyear) {
    std::set<Payment> payments;
    for (int year = nyear - 1; year > nyear - 100; --year) {
        const TableRef closed = in_folder(closed_year_folder(year), TableRef(name));
        if (!tables.exists(closed) || !has_text_field(tables[closed].structure(), NADP.pkt)) break;
        for (const Row& row : tables[closed]) payments.insert(payment_of(tables, row));
    }
    return payments;
}

/// Merges the other PC's table of that name into ours, but for the payments `held` elsewhere. False when it is no
/// table of payments.
bool merge_rows(Transaction& change, const UnpackedArchive& unpacked, const QString& name,
                std::set<Payment> held = {}) {
    Tables& tables = change.tables();
    const TableRef ours = in_folder(tables.data_folder(), TableRef(name));
    const TableRef theirs = in_folder(unpacked.path(tables.data_folder()), TableRef(name));
    if (!tables.exists(theirs)) return true;
    if (!tables.exists(ours)) change.copy(theirs, ours);
    const Table arrived = change[theirs];
    if (!has_text_field(arrived.structure(), NADP.pkt)) return false;

    const auto has_point = [](const Row& row) { return !is_blank(row[NADP.pkt]); };
    keep_only(change, ours, has_point);
    for (const Row& row : change[ours]) held.insert(payment_of(tables, row));
    for (const Row& row : arrived) {
        if (has_point(row) && !held.contains(payment_of(tables, row))) change.append_copy(ours, row);
    }
    return true;
}

/// A merge joins the archive's opening balances with this PC's payments. With a closing between the two, a year's
/// payments would count twice or not at all.
void require_same_year(Tables& tables, const UnpackedArchive& unpacked) {
    const TableRef glob = in_folder(unpacked.path(tables.data_folder()), GLOB);
    if (!tables.exists(glob)) return;
    const int ours = stored_year(tables[GLOB]);
    const int theirs = stored_year(tables[glob]);
    if (theirs > ours) {
        throw Error(
            QString("Архів зроблено після закриття %1 року на ПК-Дт.\nСпочатку закрийте рік на цьому ПК.").arg(ours));
    }
    if (theirs < ours && tables.exists(in_folder(closed_year_folder(theirs), GLOB))) {
        throw Error(QString("В архіві дані %1 року, який на цьому ПК вже закрито.").arg(theirs));
    }
}

/// The invoices came from the second PC, which does not know yet what has been paid.
void link_payments(Transaction& change) {
    if (!change.tables().exists(RFAKT) || !change.tables().exists(NADP_RF)) return;
    QHash<QString, Row> receipts;
    for (const Row& link : change[NADP_RF]) receipts[link[NADP_RF.rf].trimmed()] = link;
    receipts.remove("");
    for (const Row& invoice : change[RFAKT]) {
        if (const Row link = receipts.take(invoice[RFAKT.rf].trimmed())) {
            change.update(invoice, {{RFAKT.nadp, link[NADP_RF.nadp]}, {RFAKT.dat_np, link[NADP_RF.dat]}});
        }
    }
}

}  // namespace

void vidnovl(Session& session, const QString& archive) {
    Tables& tables = session.tables;
    const QString folder = tables.data_folder().toUpper();
    const UnpackedArchive unpacked(session.host, session.dialogs, archive, {folder, "ALLDAT"},
                                   archive_password(session));
    QStringList files = unpacked.files();
    if (std::ranges::none_of(files, [&](const QString& file) { return folder_of(file) == folder; })) {
        throw Error(QString("В архіві %1 немає папки %2.").arg(archive, folder));
    }

    require_sound_tables(session.host, unpacked, files);

    Transaction change(tables);
    const bool merges = session.pbase == BaseRole::main && file_name_of(archive).contains('$');
    if (merges) require_same_year(tables, unpacked);
    // This PC's list decides what it keeps, though the archive brings a BASE21 of its own.
    const std::vector<Row> exchanged = merges ? change[BASE21].rows() : std::vector<Row>();
    QStringList kept = listed_names(exchanged, BASE21.fname);
    for (const char* name : never_restored) kept << name;
    kept.removeIf([&](const QString& name) { return !tables.exists(in_folder(folder, TableRef(name))); });
    files.removeIf([&](const QString& file) { return is_file_of(session, file, kept); });
    put_back(session, change, unpacked, files);

    for (const Row& entry : exchanged) {
        const QString name = listed_name(entry, BASE21.fname);
        if (entry[BASE21.kod] == 1 || (!name.isEmpty() && !merge_rows(change, unpacked, name))) break;
    }
    if (merges) link_payments(change);
    change.commit();
}

Hold require_safety_archive(Session& session, const QString& archive) {
    Hold still = session.tables.hold_still();
    if (!arch_vidnovl(session, archive)) {
        throw Error("Не вдалося заархівувати теперішній стан бази.\nВідновлення не виконано.");
    }
    return still;
}

void vidn_b2(Session& session, const QString& archive) {
    const UnpackedArchive unpacked(session.host, session.dialogs, archive, {session.tables.data_folder()});
    const ProgressLine progress(session.dialogs, "Доливка даних");
    Transaction change(session.tables);
    for (const QString& name : listed_names(change[BASE21].rows(), BASE21.fname)) {
        merge_rows(change, unpacked, name, closed_payments(session.tables, name, session.nyear));
    }
    change.commit();
}

void restore_tables(Session& session, const QString& archive, const QStringList& names) {
    const UnpackedArchive unpacked(session.host, session.dialogs, archive, {session.tables.data_folder()});
    QStringList files = unpacked.files();
    files.removeIf([&](const QString& file) { return !is_file_of(session, file, names); });
    if (files.isEmpty()) throw Error(QString("В архіві %1 немає таблиць %2.").arg(archive, names.join(", ")));
    require_sound_tables(session.host, unpacked, files);
    Transaction change(session.tables);
    put_back(session, change, unpacked, files);
    change.commit();
}

}  // namespace kriostor
