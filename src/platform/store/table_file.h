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
/// The whole table file. The memo file's bytes are those of the format's MemoFile.
QByteArray table_bytes(const Records& records, QDate today);

/// A number that no other session, and no other call, comes up with.
quint64 unique_token();

}  // namespace kriostor
