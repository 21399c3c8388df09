/*
 * Gives the service tests a session whose service commands run without the shell, and helpers that
 * write rows in one transaction and read tables back as text or as raw bytes. `ServiceTest`
 * replaces the shell commands that the service calls, and `OtherSite` builds a second installation
 * that meets the first on the shared drive F alone.
 */
#pragma once

#include <QDirIterator>

#include "foundation/command_ids.h"
#include "foundation/load_settings.h"
#include "foundation/markers.h"
#include "schema/all_tables.h"
#include "schema/directories_tables.h"
#include "schema/service_tables.h"
#include "schema/settlements_tables.h"
#include "schema/starting_rows.h"
#include "schema/stock_tables.h"
#include "service/commands.h"
#include "support/session/small_directories.h"
#include "support/session/window_test.h"

namespace kriostor {

// HasSubstr works on standard strings, so the QString is converted first.
inline auto says(const char* words) {
    return testing::ResultOf([](const QString& text) { return text.toStdString(); }, testing::HasSubstr(words));
}

/// One field of every row, as the user reads it.
inline QString column_of(Tables& tables, const TableRef& table, FieldName name) {
    QStringList texts;
    for (const Row& row : tables[table]) texts << row[name].to_text().trimmed();
    return texts.join(' ');
}

/// The bytes of every table and memo file of the data folders and ALLDAT, by path.
inline QMap<QString, QByteArray> stored_files(const TempTree& tree) {
    const QDir root(tree.drives() + "/D/QX");
    QMap<QString, QByteArray> files;
    for (QDirIterator found(root.path(), {"*.DBF", "*.FPT", "*.DAT"}, QDir::Files, QDirIterator::Subdirectories);
         found.hasNext();) {
        QFile file(found.next());
        const QString path = root.relativeFilePath(file.fileName());
        // Paths that start with ROB are left out, so a change there does not count as a change of
        // the data.
        if (!path.startsWith("ROB") && file.open(QIODevice::ReadOnly)) files[path] = file.readAll();
    }
    return files;
}

inline void pay(Tables& tables, const QString& pkt, QDate dat, int sum, const TableRef& table = NADP) {
    Transaction change(tables);
    // The field handles of NADP also serve the other payment tables passed as `table`, such as
    // NADPSB and NADPBB.
    change.append(table, {{NADP.pkt, pkt}, {NADP.dat, dat}, {NADP.sum, sum}});
    change.commit();
}

/// The service's commands with what they need of the shell, and the flash disk F.
class ServiceTest : public WindowTest {
protected:
    ServiceTest() {
        add_small_directories(tables);
        tree.host.provide_drive('F');
        // Equal years mean that the session works in the current year, not in a closed one.
        session.pyear = session.nyear;
        desktop.commands.add(cmd::re_wi, [] { return true; });
        desktop.commands.add(cmd::ust, [this] { load_settings(session); });
        for (const Command<> command : {cmd::dm, cmd::retitle, cmd::vers_qx}) desktop.commands.add(command, [] {});
        add_service_commands(desktop);
    }

    void run(const char* command) { desktop.commands.run(Command<>{command}); }
    // The markers must be in place before `read_roles`, which brings the session in line with
    // them.
    void take_role(const Marker& role) {
        role.set(tree.host);
        marker::entry_ban.set(tree.host);
        read_roles(session);
    }
    QString column(const TableRef& table, FieldName name) { return column_of(tables, table, name); }
};

/// An installation of its own, whose drive F is the same flash disk.
struct OtherSite {
    OtherSite(const TempTree& first, const Marker& role) {
        QFile::link(first.drives() + "/F", tree.drives() + "/F");
        create_installation(tables, 2024, 3);
        add_small_directories(tables);
        role.set(tree.host);
        marker::entry_ban.set(tree.host);
        load_settings(session);
    }

    // The order of the members matters: `session` is built on `tree` and `dialogs`, and `tables`
    // refers into `session`.
    TempTree tree;
    RecordedDialogs dialogs;
    Session session{tree.host, dialogs};
    Tables& tables = session.tables;
};

}  // namespace kriostor
