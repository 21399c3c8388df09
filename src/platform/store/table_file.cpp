/*
 * Turns the bytes of a table file into Records or rows, and Records back into bytes. Both ways of
 * reading go through opened_format, which checks the header's claims against the size of the
 * source before any record is read. read_table then takes all records at once, while
 * pass_over_table holds one piece at a time and hands its rows to a visitor. table_bytes builds
 * the whole file in memory.
 */
#include "platform/store/table_file.h"

#include <QRandomGenerator>

#include "platform/store/dbf/header.h"
#include "platform/store/row_access.h"

namespace kriostor {
namespace {

QByteArray read_exactly(const QString& path, const TableSource& source, qint64 offset, qint64 count) {
    if (offset + count > source.size) dbf::throw_damaged(path);
    QByteArray bytes = source.read(offset, count);
    // A source that returns fewer bytes than asked counts as damaged too, so callers can rely on
    // the full length.
    if (bytes.size() != count) dbf::throw_damaged(path);
    return bytes;
}

/// The header with its memos, and the number of records, which the file must hold.
std::pair<dbf::Format, qint64> opened_format(const QString& path, const TableSource& source) {
    dbf::Format format = read_format(path, source);
    const qint64 count = dbf::record_count(format.header);
    const qint64 end = dbf::header_size(format.header) + count * format.record_size();
    // Bytes beyond the last record are accepted. The bound on the count lets it be cast to int and
    // leaves room for the rounding up to whole pieces and blocks.
    if (end > source.size || count > std::numeric_limits<int>::max() / 2) dbf::throw_damaged(path);

    if (const auto kind = dbf::memo_kind(format)) {
        const QString memo_path = dbf::memo_path(path, *kind);
        format.memos = std::make_shared<dbf::MemoFile>(memo_path, *kind, source.read_memos(memo_path));
    }
    format.read_only = source.read_only;
    format.numbering = source.numbering ? source.numbering(static_cast<int>(count)) : unique_token();
    return {std::move(format), count};
}

}  // namespace

dbf::Format read_format(const QString& path, const TableSource& source) {
    // The prologue tells how long the header is, so the header is read from the start again at its
    // full length.
    const int header_size = dbf::header_size(read_exactly(path, source, 0, dbf::prologue_size));
    return dbf::parse_header(path, read_exactly(path, source, 0, header_size));
}

Records read_table(const QString& path, const TableSource& source) {
    auto [format, count] = opened_format(path, source);
    // Both sizes are worked out before the format is moved from below.
    const int header_size = dbf::header_size(format.header);
    const qint64 size = count * format.record_size();

    Records records(std::make_shared<dbf::Format>(std::move(format)));
    if (count > 0) records.append(std::make_shared<const QByteArray>(read_exactly(path, source, header_size, size)));
    return records;
}

void pass_over_table(const QString& path, const TableSource& source, bool backward,
                     const std::function<bool(const Row&)>& visit) {
    auto [opened, count] = opened_format(path, source);
    const auto format = std::make_shared<const dbf::Format>(std::move(opened));
    const int header_size = dbf::header_size(format->header);
    constexpr int piece = Records::block_size * 512;
    // Rounds up: if a piece were 1000 records, 2500 records would make 3 pieces, starting at 1,
    // 1001 and 2001, the last with 500. Backward takes the one at 2001 first. An empty table has
    // no pieces.
    const int pieces = static_cast<int>((count + piece - 1) / piece);
    for (int step = 0; step < pieces; ++step) {
        const int first = (backward ? pieces - 1 - step : step) * piece + 1;
        const int size = static_cast<int>(std::min<qint64>(piece, count - first + 1));
        Records records(format);
        records.append(std::make_shared<const QByteArray>(
            read_exactly(path, source, header_size + qint64{first - 1} * format->record_size(),
                         qint64{size} * format->record_size())));
        if (!pass_over(records, first, backward, visit)) return;
    }
}

// Numbers within `records` start at 1, and `first` shifts them to those of the table: with first =
// 1001, the third record is reported as 1003. False means that the visitor stopped, which also
// ends the caller's loop over pieces.
bool pass_over(const Records& records, int first, bool backward, const std::function<bool(const Row&)>& visit) {
    for (int at = 0; at < records.count(); ++at) {
        const int recno = backward ? records.count() - at : at + 1;
        if (records.is_live(recno) &&
            !visit(RowAccess::stored(records.block_of(recno), records.record(recno), first + recno - 1)))
            return false;
    }
    return true;
}

QByteArray table_bytes(const Records& records, QDate today) {
    QByteArray bytes = records.format().header;
    dbf::update_prologue(bytes, today, records.count());
    bytes.reserve(bytes.size() + qint64{records.count()} * records.format().record_size() + 1);
    // Steps from the first record of one block to that of the next, so each block is appended once
    // and whole.
    for (int recno = 1; recno <= records.count(); recno += Records::block_size) {
        bytes.append(QByteArrayView(records.block_of(recno)->records()));
    }
    return std::move(bytes.append(dbf::end_of_file));
}

quint64 unique_token() {
    return QRandomGenerator::system()->generate64();
}

}  // namespace kriostor
