/*
 * Makes the deflated data and the header records of a ZIP archive as plain bytes, keeping no state
 * between calls. A caller deflates the pieces, gathers the checksum and sizes into Fields and asks
 * for the headers. Both kinds of header take their shared part from common(), so the same Fields,
 * name and extra give matching records. The type of the number passed to put() sets the width of
 * its field, which is why the zeros below are cast.
 */
#include "platform/transfer/zip_format.h"

#include <memory>
#include <zlib.h>

#include "platform/text/error.h"

namespace kriostor::zip {
namespace {

/// Tables are mostly blanks: a higher level takes several times longer for a few per cent.
constexpr int compression_level = 3;
// Octal: a regular file that its owner may write and everyone may read.
constexpr quint32 regular_file = 0100644;

void require_packed(bool done) {
    if (!done) throw Error("Не вдалося стиснути дані.");
}

// The lengths are stored in 16 bits, so the name and the extra fields must each stay under 65536
// bytes.
QByteArray common(const Fields& fields, QByteArrayView name, QByteArrayView extra) {
    QByteArray bytes;
    put(bytes, fields.version);
    put(bytes, fields.flags);
    put(bytes, fields.method);
    put(bytes, fields.moment.time);
    put(bytes, fields.moment.date);
    put(bytes, fields.crc);
    put(bytes, fields.packed);
    put(bytes, fields.size);
    put(bytes, quint16(name.size()));
    put(bytes, quint16(extra.size()));
    return bytes;
}

}  // namespace

Piece deflate_piece(QByteArrayView before, QByteArrayView bytes, bool last) {
    z_stream stream{};
    // Negative window bits give raw deflate without zlib's own header and trailer, which would
    // break a stream joined from pieces.
    require_packed(deflateInit2(&stream, compression_level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK);
    const std::unique_ptr<z_stream, int (*)(z_stream*)> ending(&stream, deflateEnd);
    // Deflate looks back at most 32768 bytes, so of 100000 bytes before only the last 32768 serve.
    const QByteArrayView dictionary = before.last(std::min<qsizetype>(before.size(), 1 << MAX_WBITS));
    if (!dictionary.empty()) {
        deflateSetDictionary(&stream, reinterpret_cast<const Bytef*>(dictionary.data()), uInt(dictionary.size()));
    }
    Piece piece{.crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())))};
    // The bound is for the end of a stream; the mark that ends a piece in the middle takes a few bytes more.
    piece.bytes.resize(qsizetype(deflateBound(&stream, uLong(bytes.size()))) + 16);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(piece.bytes.data());
    stream.avail_out = uInt(piece.bytes.size());
    // The sync flush ends on a whole byte without marking the stream's end, so another piece can
    // follow.
    const int status = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
    // After a flush, Z_OK with a full buffer may mean more output is waiting; only space left over
    // shows the piece is complete.
    require_packed(status == (last ? Z_STREAM_END : Z_OK) && stream.avail_in == 0 && stream.avail_out > 0);
    piece.bytes.resize(qsizetype(stream.total_out));
    return piece;
}

DosMoment dos_moment(const QDateTime& modified) {
    const QDateTime earliest(QDate(1980, 1, 1), QTime(0, 0));
    const QDateTime local = modified.isValid() ? std::max(modified.toLocalTime(), earliest) : earliest;
    const QDate date = local.date();
    const QTime time = local.time();
    // 13:45:31 becomes 13 << 11 | 45 << 5 | 15, losing the odd second. The year has seven bits, so
    // it stops at 2107.
    return {.time = quint16(time.hour() << 11 | time.minute() << 5 | time.second() / 2),
            .date = quint16(std::min(date.year() - 1980, 127) << 9 | date.month() << 5 | date.day())};
}

// The length depends on the name and extra alone, so a header written before the checksum and
// sizes are known can be overwritten in place.
QByteArray local_header(const Fields& fields, QByteArrayView name, QByteArrayView extra) {
    QByteArray header;
    put(header, quint32(0x04034b50));
    header += common(fields, name, extra);
    header += name;
    header += extra;
    return header;
}

QByteArray central_header(const Fields& fields, QByteArrayView name, QByteArrayView extra, quint32 offset) {
    QByteArray header;
    put(header, quint32(0x02014b50));
    put(header, quint16(3 << 8 | 20));  // made on Unix, whose mode follows
    header += common(fields, name, extra);
    put(header, quint16(0));  // no comment
    put(header, quint16(0));  // on disk 0
    put(header, quint16(0));  // not known to be text
    put(header, quint32(regular_file << 16));
    put(header, offset);
    header += name;
    header += extra;
    return header;
}

QByteArray end_of_directory(quint16 count, quint32 directory_size, quint32 directory_offset) {
    QByteArray end;
    put(end, quint32(0x06054b50));
    put(end, quint16(0));  // this disk
    put(end, quint16(0));  // the directory's disk
    put(end, count);
    put(end, count);
    put(end, directory_size);
    put(end, directory_offset);
    put(end, quint16(0));  // no comment
    return end;
}

}  // namespace kriostor::zip
