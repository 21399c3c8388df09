#include "platform/store/table_file.h"

#include <QRandomGenerator>

#include "platform/store/dbf/header.h"

namespace kriostor {
namespace {

QByteArray read_exactly(const QString& path, const TableSource& source, qint64 offset, qint64 count) {
    if (offset + count > source.size) dbf::throw_damaged(path);
    QByteArray bytes = source.read(offset, count);
    if (bytes.size() != count) dbf::throw_damaged(path);
    return bytes;
}

}  // namespace

dbf::Format read_format(const QString& path, const TableSource& source) {
    const int header_size = dbf::header_size(read_exactly(path, source, 0, dbf::prologue_size));
    return dbf::parse_header(path, read_exactly(path, source, 0, header_size));
}

Records read_table(const QString& path, const TableSource& source) {
    dbf::Format format = read_format(path, source);
    const int header_size = dbf::header_size(format.header);
    const qint64 count = dbf::record_count(format.header);
    const qint64 end = header_size + count * format.record_size();
    if (end > source.size || count > std::numeric_limits<int>::max() / 2) dbf::throw_damaged(path);

    if (const auto kind = dbf::memo_kind(format)) {
        const QString memo_path = dbf::memo_path(path, *kind);
        format.memos = std::make_shared<dbf::MemoFile>(memo_path, *kind, source.read_memos(memo_path));
    }
    format.read_only = source.read_only;
    format.numbering = source.numbering ? source.numbering(static_cast<int>(count)) : unique_token();

    Records records(std::make_shared<dbf::Format>(std::move(format)));
    if (count > 0)
        records.append(std::make_shared<const QByteArray>(read_exactly(path, source, header_size, end - header_size)));
    return records;
}

QByteArray table_bytes(const Records& records, QDate today) {
    QByteArray bytes = records.format().header;
    dbf::update_prologue(bytes, today, records.count());
    bytes.reserve(bytes.size() + qint64{records.count()} * records.format().record_size() + 1);
    for (int recno = 1; recno <= records.count(); recno += Records::block_size) {
        bytes.append(QByteArrayView(records.block_of(recno)->records()));
    }
    return std::move(bytes.append(dbf::end_of_file));
}

quint64 unique_token() {
    return QRandomGenerator::system()->generate64();
}

}  // namespace kriostor
