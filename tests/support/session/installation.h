#pragma once

#include <deque>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/session.h"
#include "support/printers.h"
#include "support/temp_tree.h"

namespace kriostor {

/// Keeps what the user was told, and answers questions from a queue.
class RecordedDialogs : public Dialogs {
public:
    std::vector<Message> messages;
    QStringList notices;
    QStringList opened;         ///< files handed to the desktop
    std::deque<bool> answers;   ///< a question with none left fails the test
    std::deque<QString> paths;  ///< for the file dialogs, which are cancelled when none is left
    /// Queued in `paths`: the user takes the folder and name that the dialog proposes.
    static constexpr const char* as_proposed = "<as proposed>";
    QString proposed;  ///< by the last dialog that saves a file

    /// The texts shown since the last call.
    QStringList told();

    bool show(const Message& message) override;
    void notice(const QString& text) override { notices << text; }
    void progress(const QString&, qint64, qint64) override {}
    QString file_to_open(const QString&, const QString&) override { return next_path(); }
    QString file_to_save(const QString&, const QString& suggested, const QString&) override {
        proposed = suggested;
        const QString path = next_path();
        return path == as_proposed ? suggested : path;
    }
    QString folder(const QString&, const QString&) override { return next_path(); }
    void open_outside(const QString& host_path) override { opened << host_path; }

private:
    QString next_path();
};

/// A new installation on 12 March 2024, with VAT at 20 % and a user who has every right.
class Installation : public testing::Test {
protected:
    /// Leaves the root folder empty, for the program's own first start.
    struct NotYet {};

    Installation();
    explicit Installation(NotYet) {}

    Row add(const TableRef& table, const FieldValues& values);
    Row update(const Row& row, const FieldValues& values);
    /// Makes `year` the working year, of the tree and of the session.
    void set_year(int year);
    /// Makes a closed year's folder of the tables as they stand.
    void copy_data_to(const QString& folder);

    TempTree tree;
    RecordedDialogs dialogs;
    Session session{tree.host, dialogs};
    Tables& tables = session.tables;
};

/// The tables of the installation's data that have a column of that name, but for those named in `apart`.
std::vector<TableDef> data_tables_with(FieldName field, const QStringList& apart = {});

/// A second session on the same tree, as another PC has it.
struct OtherPc {
    OtherPc(const TempTree& tree, const Session& like);

    Host host;
    RecordedDialogs dialogs;
    Session session{host, dialogs};
    Tables& tables = session.tables;
};

}  // namespace kriostor
