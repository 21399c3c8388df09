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
    void forget_places() { places_.clear(); }

    const Host& host;
    SharedTree tree;
    QString data_folder = "DATA";
    Changes changes;
    std::shared_ptr<Outcome> innermost;  ///< null while no transaction is open
    std::function<void()> precondition;  ///< of every outermost transaction
    bool opens_exclusively = false;

private:
    Place search(const TableRef& table) const;
    bool exists(const QString& path) const;

    QHash<std::pair<QString, int>, QString> places_;  ///< of the tables found in one turn of the writer lock
    quint64 places_turn_ = 0;
};

/// Whether `row` is the record of its number in this state of its table, which may have been packed or replaced.
bool keeps_its_number(const Row& row, const Records& records);
/// Compares the fields that both have. A changed deletion mark is a difference too.
bool same_fields(const Row& a, const Row& b);

}  // namespace kriostor
