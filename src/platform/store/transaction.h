#pragma once

#include "platform/store/buffer.h"
#include "platform/store/code_page_mark.h"
#include "platform/store/tables.h"

namespace kriostor {

struct Changes;

/// Changes to any number of tables and files that happen wholly or not at all: without commit() they are dropped.
///
/// It holds the tree's one writer lock from construction on, so what is read through it cannot go stale, and
/// "read, add, save" loses nobody's movement. Other PCs wait meanwhile: ask the user nothing while one is open.
/// One opened inside another joins it: its commit() hands its changes to the outer one, and its end without
/// commit() drops only its own.
class Transaction {
public:
    explicit Transaction(Tables& tables);
    /// For a change that the tables' precondition does not concern, such as who is in the program: it is not run.
    struct Unconditional {};
    Transaction(Tables& tables, Unconditional);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    Tables& tables() const;
    Table operator[](const TableRef& table) const { return tables()[table]; }

    /// Appends a new row, or writes those fields of a stored one that were changed since it was read. `row` becomes
    /// the row as now stored. Throws InUse when another session has locked it, and Error when it has been
    /// deleted or packed away. Should the transaction be dropped, `row` is unsaved again and can be saved anew.
    void save(Row& row);
    /// The same for a row that the caller does not keep.
    Row update(Row row, const FieldValues& values);
    Row append(const TableRef& table, const FieldValues& values = {});
    /// Appends the fields that `row`, of any table, has under the same names.
    Row append_copy(const TableRef& table, const Row& row);
    /// Appends rows as append() would one by one, but finds the table and its columns once and returns no rows, so
    /// that a list of many thousands is cheap: `next(values)` puts the next row's values of `columns` in that order
    /// and returns false when there are no more. The rows are appended once it has said so.
    void append_all(const TableRef& table, const std::vector<FieldName>& columns,
                    const std::function<bool(std::vector<Value>& values)>& next);
    /// Marks the row deleted.
    void remove(const Row& row);
    void remove_all(const TableRef& table, const FieldValues& key);
    void save(Buffer& buffer);

    // Whole tables. Each is written aside and swapped in by the commit, and taken exclusively until then, unless
    // this session holds it so already; InUse is thrown when that cannot be.

    /// An empty table with its declared columns, or with the given ones. It replaces any table of that path.
    void create(const TableRef& table);
    void create(const TableRef& table, const std::vector<Column>& columns);
    /// A table of these columns and rows. A column without a width is made as wide as its values.
    void store(const TableRef& table, const WorkTable& rows, CodePage page = CodePage::cp1251);
    /// Adds the column at the end, or gives an existing one this type, width and scale, keeping its values.
    void set_column(const TableRef& table, const Column& column);
    /// Removes the deleted rows for good.
    void pack(const TableRef& table);
    void clear(const TableRef& table);
    /// With its deleted rows and its memo file, as this transaction sees it.
    void copy(const TableRef& from, const TableRef& to);
    void drop(const TableRef& table);
    /// Writes the mark alone (see code_page_mark.h), so the same bytes read as other letters.
    void set_code_page_mark(const TableRef& table, int mark);
    /// Translates the texts and memos of all rows from the code page that is marked into `page`, and marks that.
    void recode(const TableRef& table, CodePage page);

    // Any other file, under the same journal. Missing folders are made.

    /// Puts a copy of a host file, with its modification time, at `path`. The file is read when the commit writes,
    /// piece by piece, and must not change before; `keeper` is held until then, also by an outer transaction.
    void put_file(const QString& path, const QString& host_source, std::shared_ptr<const void> keeper = {});
    void write_file(const QString& path, const QByteArray& bytes);
    void remove_file(const QString& path);

    /// Durable when it returns. When it throws, nothing has changed. Either way the writer lock is given up.
    void commit();

private:
    SessionView& view() const;
    Row mark_deleted(const Row& row);
    void end(bool committed);

    Tables& tables_;
    Hold writer_;
    std::shared_ptr<Outcome> outcome_;
    std::shared_ptr<Outcome> outer_;
    std::unique_ptr<Changes> fallback_;  ///< the session's changes as they stood at the start
};

}  // namespace kriostor
