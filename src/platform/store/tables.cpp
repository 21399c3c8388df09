/*
 * Turns each TableRef into a path and hands the reads, passes and holds asked of it to one
 * SessionView. Transactions opened on the same Tables share that view, so reads here show their
 * uncommitted changes. Saving or removing a single row goes through a Transaction of its own,
 * which joins one that is already open.
 */
#include "platform/store/tables.h"

#include "platform/host/paths.h"
#include "platform/store/session_view.h"
#include "platform/store/transaction.h"

namespace kriostor {

TableRef::TableRef(const TableDef& declared) : path(declared.name), home(declared.home), columns(declared.columns) {}

TableRef::TableRef(QString name_or_path) : path(std::move(name_or_path)) {}

TableRef in_folder(const QString& folder, TableRef table) {
    // Only the file name of the table's path survives, so "ROB\DOT_24" in folder "DATA23" names
    // DOT_24 in DATA23. A blank folder becomes ".".
    table.path = join_path(folder.trimmed().isEmpty() ? "." : folder.trimmed(), file_name_of(table.path));
    return table;
}

bool is_store_file(const QString& path) {
    const QString name = file_name_of(path).toUpper();
    return name == LockFile::name || name == Journal::name;
}

Tables::Tables(const Host& host) : view_(std::make_unique<SessionView>(host)) {}

Tables::~Tables() = default;

const Host& Tables::host() const {
    return view_->host;
}

const QString& Tables::data_folder() const {
    return view_->data_folder;
}

void Tables::set_precondition(std::function<void()> check) {
    view_->precondition = std::move(check);
}

void Tables::set_data_folder(QString folder) {
    view_->data_folder = std::move(folder);
    // The data folder is on the search path, so places looked up before may no longer be right.
    view_->forget_places();
}

void Tables::set_patience(std::chrono::milliseconds patience) {
    view_->tree.set_patience(patience);
}

Table Tables::operator[](const TableRef& table) {
    return Table(view_->read(path_of(table)));
}

void Tables::pass(const TableRef& table, const std::function<bool(const Row&)>& visit, Order order) {
    view_->pass(path_of(table), order == Order::from_last, visit);
}

bool Tables::exists(const TableRef& table) {
    return view_->locate(table).exists;
}

Structure Tables::stored_structure(const TableRef& table) {
    return view_->tree.read_structure(path_of(table));
}

QString Tables::path_of(const TableRef& table) {
    return view_->locate(table).path;
}

Row Tables::reread(const Row& row) {
    const Row standing = RowAccess::standing(row);
    if (standing.is_new()) return {};
    const auto snapshot = view_->read(RowAccess::format(standing).path);
    // After a pack the same number may belong to another row, so it is checked against the
    // snapshot before it is used.
    return keeps_its_number(standing, snapshot->records()) ? snapshot->records().row(standing.recno()) : Row();
}

bool Tables::changed_by_others(const Row& row) {
    if (row.is_new()) return false;
    const Row current = reread(row);
    // Compared with the row as it was read, so the caller's own unsaved edits do not count; a row
    // that is gone does.
    return !current || !same_fields(row.as_read(), current);
}

void Tables::save(Row& row) {
    Transaction change(*this);
    change.save(row);
    change.commit();
}

void Tables::remove(const Row& row) {
    Transaction change(*this);
    change.remove(row);
    change.commit();
}

Hold Tables::use(const TableRef& table) {
    const QString path = path_of(table);
    // A table held already gets a shared open, for an exclusive one would throw InUse.
    if (view_->opens_exclusively && !view_->tree.holds(path)) return view_->tree.use_exclusively(path);
    return view_->tree.use(path);
}

void Tables::set_exclusive_opening(bool on) {
    view_->opens_exclusively = on;
}

Hold Tables::use_exclusively(const TableRef& table) {
    return view_->tree.use_exclusively(path_of(table));
}

Hold Tables::lock(const Row& row) {
    // A new row has no record number to lock yet.
    return row.is_new() ? Hold() : view_->tree.lock_row(RowAccess::format(row).path, row.recno());
}

Hold Tables::hold_still() {
    return view_->tree.hold_writer();
}

}  // namespace kriostor
