/*
 * Collects a session's changes in the view and either commits them through the tree or puts the
 * earlier state back. Transactions nest as a stack: the view points to the innermost outcome, each
 * transaction remembers the one outside it, and only the outermost holds the writer lock and
 * writes to the tree. Rows are changed by editing record bytes in a draft snapshot. A saved row
 * remembers its earlier self together with the outcome, so that a dropped transaction leaves it
 * unsaved.
 */
#include "platform/store/transaction.h"

#include "platform/store/conversion.h"
#include "platform/store/dbf/fields.h"
#include "platform/store/session_view.h"

namespace kriostor {
namespace {

const QString& stored_path(const Row& row) {
    if (!row || !RowAccess::format(row).is_stored()) {
        throw Error(QString("Запис не належить до збереженої таблиці %1.").arg(row.structure().table_name()));
    }
    return RowAccess::format(row).path;
}

void require_its_number(const Row& row, const Records& records) {
    if (keeps_its_number(row, records)) return;
    throw Error(QString("Таблицю %1 упаковано або замінено, відколи запис було прочитано. Відкрийте його знову.")
                    .arg(records.format().path));
}

/// The table may have got other columns since the row was read.
void write_changes(const Row& row, const dbf::Format& format, std::string& record) {
    // Column numbers hold only within the very same format object; with another, each changed
    // value goes to the column of that name and is fitted to it.
    const bool same_format = &RowAccess::format(row) == &format;
    RowAccess::for_changes(row, [&](int column, const Value& value) {
        if (same_format) return dbf::write_field(format, column, value, record.data());
        const int target = format.structure.require(row.structure().columns()[column].name);
        dbf::write_field(format, target, fitted(value, format, target), record.data());
    });
}

/// With a block of its own: a row that shared the table's would have the next write copy that block.
Row detached(const Records& records, int recno) {
    const auto block = std::make_shared<dbf::Block>(records.shared_format(), std::string(records.bytes(recno)));
    return RowAccess::stored(block, block->data(), recno);
}

}  // namespace

Transaction::Transaction(Tables& tables) : Transaction(tables, Unconditional()) {
    // Only now, when no other session can change the tree until this one ends. Should it throw, the destructor
    // lets the lock go.
    if (!outer_ && tables.view_->precondition) tables.view_->precondition();
}

Transaction::Transaction(Tables& tables, Unconditional) : tables_(tables), outcome_(std::make_shared<Outcome>()) {
    SessionView& view = *tables.view_;
    // The lock comes first, so that the changes copied next and later reads belong to a tree no
    // other session can alter. An inner transaction relies on the outer one's lock and leaves its
    // own hold empty.
    if (!view.innermost) writer_ = view.tree.hold_writer();
    fallback_ = std::make_unique<Changes>(view.changes);
    outer_ = std::exchange(view.innermost, outcome_);
    outcome_->outer = outer_;
}

Transaction::~Transaction() {
    if (outcome_->state == Outcome::State::open) end(false);
}

Tables& Transaction::tables() const {
    return tables_;
}

SessionView& Transaction::view() const {
    if (outcome_->state != Outcome::State::open) throw std::logic_error("the transaction is over");
    return *tables_.view_;
}

void Transaction::end(bool committed) {
    SessionView& view = *tables_.view_;
    outcome_->state = committed ? Outcome::State::committed : Outcome::State::dropped;
    // An inner commit leaves its changes in the view for the outer transaction. Otherwise the view
    // goes back to the copy from the start: after a drop to undo the changes, after the outermost
    // commit because the tree has them by then.
    if (!committed || !outer_) {
        view.end_changes();
        view.changes = std::move(*fallback_);
    }
    fallback_.reset();
    view.innermost = outer_;
    writer_ = {};
}

void Transaction::commit() {
    if (view().innermost != outcome_) throw std::logic_error("an inner transaction is still open");
    try {
        if (!outer_) view().tree.commit(view().changes);
    } catch (...) {
        // Ended as dropped, so rows saved here count as unsaved again and can be saved in a new
        // transaction.
        end(false);
        throw;
    }
    end(true);
}

void Transaction::save(Row& row) {
    Row before = RowAccess::standing(row);
    const QString path = stored_path(before);
    int recno = before.recno();
    if (recno != 0) require_its_number(before, view().read(path)->records());

    // A stored row without changes makes no draft and is merely read again below.
    if (recno == 0 || before.is_changed()) {
        Snapshot& table = view().edit(path);
        std::string record = table.format().blank_record.toStdString();
        if (recno == 0) {
            // Record numbers start at 1, so a table of 7 records, deleted ones included, gives the
            // new row number 8.
            recno = table.records().count() + 1;
        } else {
            view().tree.require_row_free(path, recno);
            // A row deleted since it was read is refused, but one that was already deleted when
            // read may be saved.
            if (!before.is_deleted() && !table.records().is_live(recno)) {
                throw Error(QString("Запис таблиці %1 уже вилучено.").arg(path));
            }
            // Started from the bytes as they stand now, not as read: if another session changed
            // one field and this row another, both changes survive.
            record = table.records().bytes(recno);
        }
        write_changes(before, table.format(), record);
        table.put(recno, record);
    }
    row = detached(view().read(path)->records(), recno);
    RowAccess::remember(row, std::move(before), view().innermost);
}

Row Transaction::update(Row row, const FieldValues& values) {
    for (const auto& [name, value] : values) row.set(name, value);
    save(row);
    return row;
}

Row Transaction::append(const TableRef& table, const FieldValues& values) {
    Row row = (*this)[table].new_row(values);
    save(row);
    return row;
}

Row Transaction::append_copy(const TableRef& table, const Row& row) {
    Row copy = (*this)[table].new_row();
    save(copy.copy_from(row));
    return copy;
}

void Transaction::append_all(const TableRef& table, const std::vector<FieldName>& columns,
                             const std::function<bool(std::vector<Value>& values)>& next) {
    const QString path = stored_path((*this)[table].new_row());
    const dbf::Format& format = view().edit(path).format();
    std::vector<int> places;
    for (const FieldName& name : columns) places.push_back(format.structure.require(name));

    const std::string blank = format.blank_record.toStdString();
    std::string records;
    // The same vector goes to every call and is not cleared, so a value that `next` leaves alone
    // is used again for the following row.
    std::vector<Value> values(columns.size());
    while (next(values)) {
        records += blank;
        // Found anew each round, since appending can move the string's buffer.
        char* record = records.data() + records.size() - blank.size();
        for (std::size_t at = 0; at < places.size(); ++at) {
            if (values[at].is_null()) continue;
            dbf::write_field(format, places[at], fitted(values[at], format, places[at]), record);
        }
    }
    // Only now, so that what `next` may have read of the table stays as it was.
    Snapshot& now = view().edit(path);
    // Whole records lie end to end: with 50-byte records the second starts at 50 and the third at
    // 100.
    for (std::size_t at = 0; at < records.size(); at += blank.size()) {
        now.put(now.records().count() + 1, std::string_view(records).substr(at, blank.size()));
    }
}

Row Transaction::mark_deleted(const Row& row) {
    Row before = RowAccess::standing(row);
    const QString path = stored_path(before);
    Snapshot& table = view().edit(path);
    require_its_number(before, table.records());
    view().tree.require_row_free(path, before.recno());

    // Only the mark in the first byte changes; unsaved edits of the caller's row are not written.
    std::string record(table.records().bytes(before.recno()));
    record[0] = dbf::deleted_mark;
    table.put(before.recno(), record);
    Row deleted = detached(table.records(), before.recno());
    RowAccess::remember(deleted, std::move(before), view().innermost);
    return deleted;
}

void Transaction::remove(const Row& row) {
    if (!row.is_new()) mark_deleted(row);
}

void Transaction::remove_all(const TableRef& table, const FieldValues& key) {
    const std::vector<Row> rows = (*this)[table].find_all(key);
    for (const Row& row : rows) remove(row);
}

void Transaction::save(Buffer& buffer) {
    // A transaction inside this one, so that a failure at one row drops the buffer's earlier rows
    // too, while this one can go on.
    Transaction whole(tables_);
    std::vector<Row> stored;
    for (const Row& row : buffer.removed()) stored.push_back(whole.mark_deleted(row));
    for (Row& row : buffer.rows) {
        whole.save(row);
        stored.push_back(row);
    }
    // Comes before the buffer's list is touched, so that a failure leaves the list as it was.
    whole.commit();
    // Rows removed earlier stay listed, for that removal may yet be dropped with its transaction.
    std::erase_if(buffer.stored_, [](const Row& row) { return !row.is_deleted(); });
    buffer.stored_.insert(buffer.stored_.end(), stored.begin(), stored.end());
}

}  // namespace kriostor
