/*
 * Wraps one stream in an OLE compound file built whole in memory. The sector counts are settled
 * first, because the links are sector numbers and the table must cover its own sectors too. The
 * links are then filled in, and the parts are joined in the very order those numbers assume.
 * Moving or resizing one part shifts the numbers of those after it.
 */
#include "platform/workbook/binary.h"

namespace kriostor {
namespace {

constexpr int sector_size = 512;
constexpr int links_a_sector = sector_size / 4;
constexpr int links_in_header = 109;
// What stands in a link's place.
constexpr int unused = -1, end_of_chain = -2, table_sector = -3, index_sector = -4;

// Rounds up: 128 items in groups of 127 take 2 groups, and none take 0.
qint64 groups_of(qint64 size, qint64 count) {
    return (count + size - 1) / size;
}

QByteArray padded(const QByteArray& bytes, char filler) {
    return bytes.leftJustified(groups_of(sector_size, bytes.size()) * sector_size, filler);
}

enum class EntryKind { none = 0, stream = 2, root = 5 };

// An entry is 128 bytes, four to a sector. The name's size is in bytes with its closing zero, 22
// for "Root Entry", so a name may have at most 31 characters.
QByteArray directory_entry(EntryKind kind, const QString& name, int child, int first_sector, qint64 size) {
    QByteArray entry;
    for (const QChar character : name) entry += words<quint16>({character.unicode()});
    const qsizetype name_size = name.isEmpty() ? 0 : entry.size() + 2;
    const int black = kind != EntryKind::none;
    return entry.leftJustified(64, 0) + words<quint16>({name_size}) + words<quint8>({static_cast<int>(kind), black}) +
           words<quint32>({unused, unused, child}) + QByteArray(36, 0) + words<quint32>({first_sector, size, 0});
}

}  // namespace

// The sectors lie in this order: the stream, the directory, the table that chains sectors, and the index of that
// table's own sectors when the header cannot list them all.
QByteArray compound_file(const QString& stream_name, QByteArray stream) {
    // A shorter stream would have to go into a second, finer table.
    constexpr int shortest_stream = 4096;
    // The padded size is also the one recorded: 5000 bytes become 5120, and a reader gets the
    // zeros as well.
    stream = padded(stream.leftJustified(shortest_stream, 0), 0);
    const qint64 directory = stream.size() / sector_size;
    qint64 table_count = 0, index_count = 0;
    // Each added table sector needs a link itself. With 127 stream sectors, one table sector holds
    // 128 links but 129 are needed, so the loop settles on 2.
    while (table_count * links_a_sector < directory + 1 + table_count + index_count) {
        ++table_count;
        index_count = groups_of(links_a_sector - 1, std::max<qint64>(0, table_count - links_in_header));
    }
    const qint64 first_index = directory + 1 + table_count;

    QByteArray table, listed;
    // The link at place n names the sector after n. For 8 stream sectors these are 1 to 7, and the
    // two ends that follow close the stream and the directory.
    for (qint64 next = 1; next < directory; ++next) table += words<quint32>({next});
    table += words<quint32>({end_of_chain, end_of_chain}) + words<quint32>({table_sector}).repeated(table_count) +
             words<quint32>({index_sector}).repeated(index_count);
    for (qint64 i = 0; i < links_in_header + index_count * (links_a_sector - 1); ++i) {
        listed += words<quint32>({i < table_count ? directory + 1 + i : unused});
    }

    QByteArray file = QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(16, 0);
    file += words<quint16>({0x3E, 3, 0xFFFE, 9, 6, 0, 0, 0});  // version 3, little-endian, sectors of 2^9 bytes
    file += words<quint32>({0, table_count, directory, 0, shortest_stream, end_of_chain, 0,
                            index_count > 0 ? first_index : end_of_chain, index_count});
    // The fields so far take 76 bytes; 109 links fill the header to 512, so sector 0 starts right
    // after it.
    file += listed.left(links_in_header * 4) + stream;
    file += directory_entry(EntryKind::root, "Root Entry", 1, end_of_chain, 0) +
            directory_entry(EntryKind::stream, stream_name, unused, 0, stream.size()) +
            directory_entry(EntryKind::none, {}, unused, 0, 0).repeated(2);
    file += padded(table, static_cast<char>(unused));
    for (qint64 i = 0; i < index_count; ++i) {
        // An index sector lists 127 table sectors and keeps its last link for the next index
        // sector.
        file += listed.mid(links_in_header * 4 + i * (sector_size - 4), sector_size - 4);
        file += words<quint32>({i + 1 < index_count ? first_index + i + 1 : end_of_chain});
    }
    return file;
}

}  // namespace kriostor
