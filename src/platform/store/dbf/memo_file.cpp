/*
 * Keeps memos in one byte array cut into blocks, which are numbered from the start of the file,
 * header included. The number that add returns is what a record stores and what read takes back.
 * The first four bytes count the blocks, which is also the number of the next free one;
 * close_last_block renews them after each memo.
 */
#include "platform/store/dbf/memo_file.h"

#include <QtEndian>
#include <algorithm>

#include "platform/text/error.h"

namespace kriostor::dbf {
namespace {

constexpr int header_size = 512;
constexpr int fpt_block_size_at = 6;
constexpr int fpt_prefix_size = 8;  // the memo's kind and its length
constexpr quint32 fpt_text = 1;
constexpr quint32 fpt_object = 2;
constexpr int dbt_block_size = 512;
constexpr char dbt_end = 0x1A;

}  // namespace

MemoFile::MemoFile(QString path) : path_(std::move(path)), bytes_(header_size, 0) {
    // With blocks of 64 bytes the header takes blocks 0 to 7, so the first memo gets block 8.
    qToBigEndian<quint16>(block_size_, bytes_.data() + fpt_block_size_at);
    close_last_block();
}

MemoFile::MemoFile(QString path, Kind kind, QByteArray bytes)
    : path_(std::move(path)), kind_(kind), bytes_(std::move(bytes)) {
    if (bytes_.size() < (kind == Kind::fpt ? header_size : counter_size)) throw_damaged();
    const char* header = bytes_.constData();
    block_size_ = kind == Kind::fpt ? qFromBigEndian<quint16>(header + fpt_block_size_at) : dbt_block_size;
    // A counter of 10 with blocks of 64 bytes needs at least 9 * 64 = 576 bytes, so only the last
    // block may be short.
    const qint64 next_free = kind == Kind::fpt ? qFromBigEndian<quint32>(header) : qFromLittleEndian<quint32>(header);
    // Not every program fills up its last block.
    if (block_size_ == 0 || (next_free - 1) * block_size_ > bytes_.size()) throw_damaged();
}

QByteArray MemoFile::read(qint64 block) const {
    if (block == 0) return {};
    // The upper bound is tested before the multiplication, which therefore cannot overflow. The
    // last test refuses blocks that lie in the header.
    if (block < 0 || block > bytes_.size() / block_size_ || block * block_size_ < header_size) throw_damaged();
    const qint64 start = block * block_size_;
    if (kind_ == Kind::dbt) {
        const qint64 end = bytes_.indexOf(dbt_end, start);
        if (end < 0) throw_damaged();
        return bytes_.mid(start, end - start);
    }
    if (start + fpt_prefix_size > bytes_.size()) throw_damaged();
    const qint64 length = qFromBigEndian<quint32>(bytes_.constData() + start + 4);
    if (start + fpt_prefix_size + length > bytes_.size()) throw_damaged();
    return bytes_.mid(start + fpt_prefix_size, length);
}

qint64 MemoFile::add(QByteArrayView memo, bool is_text) {
    if (memo.isEmpty()) return 0;
    // read stops at the first end mark, so a memo holding one would come back cut short. Throwing
    // here leaves the bytes unchanged.
    if (kind_ == Kind::dbt && std::ranges::count(memo, dbt_end) > 0) {
        throw Error(QString("Файл %1 може зберігати лише текст.").arg(path_));
    }
    // A file just loaded may end inside a block, while a memo must start at a block's edge. With
    // blocks of 64, 1000 bytes are padded to 1024 and the memo gets block 16.
    close_last_block();
    const qint64 block = bytes_.size() / block_size_;
    if (kind_ == Kind::dbt) {
        bytes_.append(memo).append(2, dbt_end);
    } else {
        char prefix[fpt_prefix_size];
        qToBigEndian<quint32>(is_text ? fpt_text : fpt_object, prefix);
        qToBigEndian<quint32>(memo.size(), prefix + 4);
        bytes_.append(prefix, fpt_prefix_size).append(memo);
    }
    close_last_block();
    return block;
}

void MemoFile::close_last_block() {
    const qint64 blocks = (bytes_.size() + block_size_ - 1) / block_size_;
    bytes_.append(blocks * block_size_ - bytes_.size(), 0);
    // The two kinds store the counter in opposite byte orders.
    if (kind_ == Kind::fpt) {
        qToBigEndian<quint32>(blocks, bytes_.data());
    } else {
        qToLittleEndian<quint32>(blocks, bytes_.data());
    }
}

void MemoFile::throw_damaged() const {
    throw Error(QString("Файл %1 пошкоджено.").arg(path_));
}

}  // namespace kriostor::dbf
