#pragma once

#include <chrono>
#include <functional>

#include "platform/host/host.h"
#include "platform/store/hold.h"
#include "platform/store/table.h"
#include "platform/store/work_table.h"
#include "platform/text/error.h"

namespace kriostor {

/// Names a stored table: a declared one, a bare name to look for along the search path, or a path such as
/// "ROB\DOT_24". Without an extension it is .DBF.
struct TableRef {
    TableRef(const TableDef& declared);
    template <class Fields>
    TableRef(const Declared<Fields>& declared) : TableRef(declared.definition) {}
    explicit TableRef(QString name_or_path);

    QString path;
    Home home = Home::year;
    std::vector<Column> (*columns)() = nullptr;  ///< null when it is not declared
};

/// A table in a folder of the caller's choice: in_folder("DATA23", ORD).
TableRef in_folder(const QString& folder, TableRef table);

/// The lock file and the journal, which lie in the root and must never be archived, copied or removed.
bool is_store_file(const QString& path);

class SessionView;

/// One session's view of the folder tree that several PCs share. Failures throw Error and name the file.
class Tables {
public:
    /// Rolls back whatever a dead writer left half done. The host must outlive it.
    explicit Tables(const Host& host);
    explicit Tables(const Host&&) = delete;
    ~Tables();

    const Host& host() const;
    /// "DATA", or a closed year's folder. The search path is the root, SOFT, ALLDAT, INCL and this folder.
    const QString& data_folder() const;
    void set_data_folder(QString folder);
    /// Runs `check` each time a transaction that is not inside another, nor unconditional, has taken the writer lock,
    /// before it reads or changes anything; what it throws, the transaction's constructor throws. So a change can
    /// depend on a state of the tree that no other session may alter meanwhile. It must not open a transaction itself.
    void set_precondition(std::function<void()> check);
    /// How long to wait for another session's commit before throwing InUse; two minutes unless set.
    void set_patience(std::chrono::milliseconds patience);

    /// The table as it stands now, with the changes of this session's open Transaction. It is cached, and the check
    /// for another session's change is cheap; still, take it once before a loop.
    Table operator[](const TableRef& table);
    bool exists(const TableRef& table);
    enum class Order { stored, from_last };
    /// Calls `visit` for the live rows as they stand now, for as long as it returns true. A table that is not cached
    /// is read a piece at a time and is not kept, so one look over a long table costs no more memory than a short
    /// one. The rows are for reading. While a pass reads the file, the table is held as it was: every PC's commit,
    /// this session's too, waits until the pass ends, so `visit` saves nothing.
    void pass(const TableRef& table, const std::function<bool(const Row&)>& visit, Order order = Order::stored);
    /// The columns as last committed, from the header alone: the rows are neither read nor cached.
    Structure stored_structure(const TableRef& table);
    /// Where the table is found, or else where it would be made.
    QString path_of(const TableRef& table);
    /// The row as it stands now, deleted or not; no row when it is new, or has lost its number to a pack.
    Row reread(const Row& row);
    /// Whether another session changed the row, pictures aside, since it was read.
    bool changed_by_others(const Row& row);

    /// Transaction::save and Transaction::remove, each as a commit of its own.
    void save(Row& row);
    void remove(const Row& row);

    /// A shared open: while it lasts nobody can take the table exclusively, so its record numbers stand.
    Hold use(const TableRef& table);
    /// From now on `use` takes exclusively each table that this session does not hold yet, so that no other PC
    /// reads or writes what is open here, as while tables are repaired by hand.
    void set_exclusive_opening(bool on);
    /// Throws InUse while any shared or exclusive open of it lasts, in this session too. Meanwhile other sessions
    /// can neither read nor write the table.
    Hold use_exclusively(const TableRef& table);
    /// Keeps other sessions from saving or locking the row. Throws InUse.
    Hold lock(const Row& row);
    /// Keeps every other session from committing, so that several tables or files are read at one moment.
    Hold hold_still();

private:
    friend class Transaction;
    std::unique_ptr<SessionView> view_;
};

}  // namespace kriostor
