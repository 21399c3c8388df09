/*
 * Builds an installation for a test and stands in for its user. The constructor creates the
 * tables, fills in the firm's details and then loads the settings into the session, while
 * RecordedDialogs answers from queues that the test has filled. OtherPc puts a second session with
 * its own Tables on the same tree.
 */
#include "support/session/installation.h"

#include "foundation/load_settings.h"
#include "schema/all_tables.h"
#include "schema/shell_tables.h"
#include "schema/starting_rows.h"

namespace kriostor {

QStringList RecordedDialogs::told() {
    QStringList texts;
    // The exchange empties the list, so a message is told once and the next call starts afresh.
    for (const Message& message : std::exchange(messages, {})) texts << message.text;
    return texts;
}

bool RecordedDialogs::show(const Message& message) {
    messages.push_back(message);
    // A message with only an OK button takes nothing from the queue of answers.
    if (message.buttons == Buttons::ok) return true;
    if (answers.empty()) {
        ADD_FAILURE() << "Unexpected question: " << message.text.toStdString();
        return false;
    }
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

QString RecordedDialogs::next_path() {
    // An empty path stands for a cancelled dialog.
    if (paths.empty()) return {};
    const QString path = paths.front();
    paths.pop_front();
    return path;
}

Installation::Installation() {
    create_installation(tables, 2024, 3);
    for (const auto& [key, value] : std::map<QString, QString>{{"NGOSP", "ПрАТ \"Племсервіс\""},
                                                               {"SNAME", "Племсервіс"},
                                                               {"ADDR", "м. Ніжин, вул. Польова, 12"},
                                                               {"NCHEFF", "Бондар І.М."},
                                                               {"GLBUH", "Ткач Л.В."},
                                                               {"KRS", "Коваль О.П."}}) {
        update(tables[OD].find(OD.zn, key), {{OD.value, value}});
    }
    load_settings(session);
    session.pyear = session.nyear;
    session.user.pclu = "2";
    session.user.pcuser = "Коваль О.П.";
}

Row Installation::add(const TableRef& table, const FieldValues& values) {
    Row row = tables[table].new_row(values);
    tables.save(row);
    return row;
}

Row Installation::update(const Row& row, const FieldValues& values) {
    Transaction change(tables);
    // Starts from the row as it is stored now, since the caller's copy may be older. That copy
    // stays as it was; go on with the returned row.
    const Row stored = change.update(tables.reread(row), values);
    change.commit();
    return stored;
}

void Installation::set_year(int year) {
    update(tables[GLOB].find(GLOB.kod, "year_vv"), {{GLOB.znach, year}});
    // The session holds the year apart from the table, so both have to change. pyear keeps its
    // value.
    session.nyear = year;
}

void Installation::copy_data_to(const QString& folder) {
    tree.host.make_folder(folder);
    for (const QString& name : tree.host.files_in("DATA")) tree.host.copy_file("DATA\\" + name, folder + '\\' + name);
}

std::vector<TableDef> data_tables_with(FieldName field, const QStringList& apart) {
    std::vector<TableDef> found;
    for (const TableDef& table : all_tables()) {
        const auto columns = table.columns();
        // Tables with another home are left out even if they have the column.
        const bool in_data = table.home == Home::year || table.home == Home::data || table.home == Home::alldat;
        if (in_data && !apart.contains(table.name) && std::ranges::find(columns, field, &Column::name) != columns.end())
            found.push_back(table);
    }
    return found;
}

OtherPc::OtherPc(const TempTree& tree, const Session& like) : host(tree.other_pc()) {
    // Copied once: what later changes in the other session's settings, user or years does not
    // reach this one.
    session.settings = like.settings;
    session.user = like.user;
    session.nyear = like.nyear;
    session.pyear = like.pyear;
    session.zv_mis = like.zv_mis;
    session.plmain_pc = false;
}

}  // namespace kriostor
