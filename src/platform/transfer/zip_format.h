#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QtEndian>
#include <utility>

/// The pieces of a ZIP archive that the writers in memory and into a file share.
namespace kriostor::zip {

/// The largest size or offset a plain header holds: readers take 0xFFFFFFFF for a sign that zip64 fields follow.
inline constexpr qint64 limit = 0xFFFF'FFFE;
inline constexpr quint16 deflated = 8;
inline constexpr quint16 utf8_names = 0x0800;
inline constexpr qsizetype local_header_size = 30;

template <typename Number>
void put(QByteArray& into, Number value) {
    char bytes[sizeof(Number)];
    qToLittleEndian(value, bytes);
    into.append(bytes, sizeof(Number));
}

/// One piece of a raw deflate stream. Each piece but the last ends on a byte, so that the pieces joined in order make
/// one stream; each starts from the 32 KB of `before` that precede it, so that they pack as well as one stream would.
struct Piece {
    QByteArray bytes;
    quint32 crc = 0;
};
Piece deflate_piece(QByteArrayView before, QByteArrayView bytes, bool last);

/// The time and the date of a header. Dates before 1980 do not exist in it.
struct DosMoment {
    quint16 time = 0;
    quint16 date = 1 << 5 | 1;  // 1 January 1980
};
DosMoment dos_moment(const QDateTime& modified);

/// What the local header and the directory's entry both hold, from the version needed on.
struct Fields {
    quint16 version = 20;
    quint16 flags = utf8_names;
    quint16 method = deflated;
    DosMoment moment;
    quint32 crc = 0;
    quint32 packed = 0;
    quint32 size = 0;
};

QByteArray local_header(const Fields& fields, QByteArrayView name, QByteArrayView extra);
/// The entry of the directory for a regular file, made on Unix so that its attributes hold the file's mode.
QByteArray central_header(const Fields& fields, QByteArrayView name, QByteArrayView extra, quint32 offset);
QByteArray end_of_directory(quint16 count, quint32 directory_size, quint32 directory_offset);

}  // namespace kriostor::zip
