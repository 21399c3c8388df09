#pragma once

#include "platform/store/row_access.h"
#include "platform/store/shared_tree.h"
#include "platform/store/tables.h"

namespace kriostor {

/// What one session sees: the committed tree, under the changes of its open transaction. Tables reads through it
/// and Transaction writes through it.
class SessionView {
public:
    explicit SessionView(const Host& host) : host(host), tree(host) {}

    struct Place {
        QString path;
        bool exists = false;
    };
    Place locate(const TableRef& table);
    std::shared_ptr<const Snapshot> read(const QString& path);
    void pass(const QString& path, bool backward, const std::function<bool(const Row&)>& visit);
    /// The table to change, which nobody else holds. A transaction must be open.
    Snapshot& edit(const QString& path);

    /// To be called when tables may have come or gone.
    void forget_places();
    /// At the end of a transaction: places that rest on its files, which may not be made after all, are forgotten.
    void end_changes();

    const Host& host;
    SharedTree tree;
    QString data_folder = "DATA";
    Changes changes;
    std::shared_ptr<Outcome> innermost;  ///< null while no transaction is open
    std::function<void()> precondition;  ///< of every outermost transaction
    bool opens_exclusively = false;

private:
    /// A folder that places rest on: while its stamp stands, no file has come into it or gone.
    struct Watched {
        FileStamp stamp;
        bool settled = false;
        quint64 confirmed_in_turn = 0;
    };
    struct Known {
        QString path;
        QStringList folders;  ///< host paths of the watched folders
    };

    Place search(const TableRef& table, QStringList& folders);
    bool exists(const QString& path) const;
    /// Takes the stamp of the folder, or of its nearest parent that exists, before anything is looked for in it.
    QString watch(const QString& folder);
    bool stands(const QString& folder);

    QHash<std::pair<QString, int>, Known> places_;  ///< of the tables found, while their folders stand
    QHash<QString, Watched> watched_;               ///< by host path
    QHash<QString, QString> watched_in_turn_;       ///< the host path watched for each folder, in this turn
    quint64 watched_turn_ = 0;
};

/// Whether `row` is the record of its number in this state of its table, which may have been packed or replaced.
bool keeps_its_number(const Row& row, const Records& records);
/// Compares the fields that both have. A changed deletion mark is a difference too.
bool same_fields(const Row& a, const Row& b);

}  // namespace kriostor
