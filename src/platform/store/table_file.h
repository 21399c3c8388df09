#pragma once

// Between a table's records and the bytes of its files.

#include <functional>

#include "platform/store/records.h"

namespace kriostor {

/// Where a table's bytes come from: a file, or a transaction that has not written it yet.
struct TableSource {
    qint64 size = 0;
    std::function<QByteArray(qint64 offset, qint64 count)> read;
    std::function<QByteArray(const QString& memo_path)> read_memos;
    bool read_only = false;
    /// Gives Format::numbering once the count of records is known.
    std::function<quint64(int record_count)> numbering;
};

/// The header alone, without the memos.
dbf::Format read_format(const QString& path, const TableSource& source);
/// Throws Error for a damaged file, before allocating more than the file's size.
Records read_table(const QString& path, const TableSource& source);
/// Calls `visit` for the live records, as rows of the table, for as long as it returns true: in stored order, or from
/// the last when `backward`. The file is read a piece at a time and nothing is kept, so a table of any length takes
/// the memory of a piece. Throws Error for a damaged file, as read_table does.
void pass_over_table(const QString& path, const TableSource& source, bool backward,
                     const std::function<bool(const Row&)>& visit);
/// The same over records in memory, the first of which is record `first` of its table. False when `visit` stopped it.
bool pass_over(const Records& records, int first, bool backward, const std::function<bool(const Row&)>& visit);
/// The whole table file. The memo file's bytes are those of the format's MemoFile.
QByteArray table_bytes(const Records& records, QDate today);

/// A number that no other session, and no other call, comes up with.
quint64 unique_token();

}  // namespace kriostor
