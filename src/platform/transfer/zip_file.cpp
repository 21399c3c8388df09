#include "platform/transfer/zip_file.h"

#include <QRandomGenerator>
#include <QtEndian>
#include <array>
#include <deque>
#include <future>
#include <nettle/aes.h>
#include <nettle/hmac.h>
#include <nettle/pbkdf2.h>
#include <optional>
#include <system_error>
#include <thread>
#include <zlib.h>

#include "platform/text/error.h"

namespace kriostor {
namespace {

/// Tables are mostly blanks: a higher level takes several times longer for a few per cent.
constexpr int compression_level = 3;
constexpr qint64 piece_size = 1 << 20;
constexpr qint64 zip_limit = 0xFFFF'FFFF;
constexpr quint16 deflated = 8;
constexpr quint16 aes_encrypted = 99;
constexpr quint16 utf8_names = 0x0800;
constexpr quint32 regular_file = 0100644;

constexpr quint16 aes_extra = 0x9901;
constexpr quint16 time_extra = 0x5455;

const char* const packing_failed = "Не вдалося стиснути дані.";

template <typename Number>
void put(QByteArray& into, Number value) {
    char bytes[sizeof(Number)];
    qToLittleEndian(value, bytes);
    into.append(bytes, sizeof(Number));
}

quint32 checksum(quint32 crc, QByteArrayView bytes) {
    return quint32(crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
}

/// One piece of a file, deflated so that the pieces of a file joined in order make one stream.
struct Packed {
    QByteArray bytes;
    quint32 crc = 0;
    qint64 size = 0;
};

Packed deflate_piece(const QByteArray& bytes, bool last) {
    z_stream stream{};
    if (deflateInit2(&stream, compression_level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw Error(packing_failed);
    }
    const auto data = reinterpret_cast<const Bytef*>(bytes.constData());
    Packed packed{.crc = checksum(0, bytes), .size = bytes.size()};
    // The bound is for the end of a stream; the mark that ends a piece in the middle takes a few bytes more.
    packed.bytes.resize(qsizetype(deflateBound(&stream, uLong(bytes.size()))) + 16);
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.bytes.data());
    stream.avail_out = uInt(packed.bytes.size());
    const int status = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
    const bool whole = status == (last ? Z_STREAM_END : Z_OK) && stream.avail_in == 0 && stream.avail_out > 0;
    packed.bytes.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    if (!whole) throw Error(packing_failed);
    return packed;
}

/// Dates before 1980 do not exist in a ZIP header; the exact moment goes in an extra field as well.
std::pair<quint16, quint16> dos_moment(const QDateTime& modified) {
    const QDateTime earliest(QDate(1980, 1, 1), QTime(0, 0));
    const QDateTime local = modified.isValid() ? std::max(modified.toLocalTime(), earliest) : earliest;
    const QDate date = local.date();
    const QTime time = local.time();
    return {quint16(time.hour() << 11 | time.minute() << 5 | time.second() / 2),
            quint16(std::min(date.year() - 1980, 127) << 9 | date.month() << 5 | date.day())};
}

}  // namespace

struct ZipFileWriter::Entry {
    QByteArray name;
    std::pair<quint16, quint16> dos_time;
    std::optional<quint32> unix_time;
    quint32 crc = 0;
    qint64 size = 0;
    qint64 packed = 0;
    qint64 offset = 0;
    quint32 written_crc = 0;  ///< of what follows the header, as it was handed to the file
};

/// WinZip's AES-256: a key drawn from the password and a salt, the counter mode with a counter in little-endian
/// order, and a code that proves the encrypted bytes whole.
class ZipFileWriter::Cipher {
public:
    static constexpr int salt_size = 16;
    static constexpr int code_size = 10;

    explicit Cipher(const QByteArray& password) {
        alignas(quint32) quint8 salt[salt_size];  // drawn a word at a time
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt), salt_size / 4);
        quint8 keys[2 * AES256_KEY_SIZE + 2];
        pbkdf2_hmac_sha1(password.size(), reinterpret_cast<const quint8*>(password.constData()), 1000, salt_size, salt,
                         sizeof keys, keys);
        aes256_set_encrypt_key(&aes_, keys);
        hmac_sha1_set_key(&code_, AES256_KEY_SIZE, keys + AES256_KEY_SIZE);
        // The salt, and two bytes by which a reader knows a wrong password.
        head = QByteArray(reinterpret_cast<const char*>(salt), salt_size) +
               QByteArray(reinterpret_cast<const char*>(keys + 2 * AES256_KEY_SIZE), 2);
    }

    void encrypt(QByteArray& bytes) {
        auto* data = reinterpret_cast<quint8*>(bytes.data());
        const qsizetype size = bytes.size();
        for (qsizetype at = 0; at < size;) {
            if (used_ == AES_BLOCK_SIZE) {
                if (const qsizetype blocks = std::min<qsizetype>((size - at) / AES_BLOCK_SIZE, batch); blocks > 0) {
                    key_stream(blocks, stream_.data());
                    for (qsizetype i = 0; i < blocks * AES_BLOCK_SIZE; ++i) data[at + i] ^= stream_[i];
                    at += blocks * AES_BLOCK_SIZE;
                    continue;
                }
                key_stream(1, block_);
                used_ = 0;
            }
            data[at++] ^= block_[used_++];
        }
        hmac_sha1_update(&code_, size_t(size), data);
    }

    QByteArray code() {
        quint8 digest[code_size];
        hmac_sha1_digest(&code_, code_size, digest);
        return QByteArray(reinterpret_cast<const char*>(digest), code_size);
    }

    QByteArray head;

private:
    static constexpr qsizetype batch = 4096;

    void key_stream(qsizetype blocks, quint8* into) {
        std::fill_n(into, blocks * AES_BLOCK_SIZE, 0);
        for (qsizetype i = 0; i < blocks; ++i) qToLittleEndian(++counter_, into + i * AES_BLOCK_SIZE);
        aes256_encrypt(&aes_, size_t(blocks * AES_BLOCK_SIZE), into, into);
    }

    aes256_ctx aes_;
    hmac_sha1_ctx code_;
    quint64 counter_ = 0;
    std::array<quint8, batch * AES_BLOCK_SIZE> stream_;
    quint8 block_[AES_BLOCK_SIZE];
    int used_ = AES_BLOCK_SIZE;
};

/// The pieces on their way: deflated on threads of their own, written in the order they were read.
struct ZipFileWriter::Pipeline {
    struct Piece {
        std::future<Packed> packed;
        std::future<std::unique_ptr<Cipher>> cipher;  ///< for the first piece of a file, when there is a password
        std::size_t entry;
        bool first;
        bool last;
    };

    std::deque<Piece> pieces;
    std::size_t most = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 16);
    std::unique_ptr<Cipher> cipher;  ///< of the entry being written
    qint64 read = 0;
};

ZipFileWriter::ZipFileWriter(File& output, const QString& password)
    : output_(output), password_(password.toUtf8()), pipeline_(std::make_unique<Pipeline>()) {}

// Waits for the threads, which own what they work on.
ZipFileWriter::~ZipFileWriter() = default;

void ZipFileWriter::add(const QString& name, File& source, const QDateTime& modified) {
    Entry entry{.name = name.toUtf8(), .dos_time = dos_moment(modified)};
    if (modified.isValid()) entry.unix_time = quint32(std::clamp<qint64>(modified.toSecsSinceEpoch(), 0, INT32_MAX));
    entries_.push_back(std::move(entry));
    if (entries_.size() > 0xFFFF) throw Error("Архів виходить з понад 65535 файлів: такого ZIP програма не пише.");

    bool last = false;
    for (qint64 offset = 0; !last; offset += piece_size) {
        QByteArray bytes = source.read(offset, piece_size);
        last = bytes.size() < piece_size;
        if (pipeline_->pieces.size() == pipeline_->most) write_first_piece();
        Pipeline::Piece piece{.entry = entries_.size() - 1, .first = offset == 0, .last = last};
        try {
            piece.packed = std::async(std::launch::async, deflate_piece, std::move(bytes), last);
            // Drawing a file's key takes milliseconds: it is done beside the packing, like the pieces.
            if (piece.first && !password_.isEmpty()) {
                piece.cipher = std::async(std::launch::async,
                                          [password = password_] { return std::make_unique<Cipher>(password); });
            }
        } catch (const std::system_error&) {
            throw Error(packing_failed);  // no thread to be had
        }
        pipeline_->pieces.push_back(std::move(piece));
    }
}

void ZipFileWriter::write_first_piece() {
    Pipeline& pipeline = *pipeline_;
    Pipeline::Piece piece = std::move(pipeline.pieces.front());
    pipeline.pieces.pop_front();
    Entry& entry = entries_[piece.entry];
    const auto write_data = [&](const QByteArray& bytes) {
        entry.written_crc = checksum(entry.written_crc, bytes);
        write(bytes);
    };
    if (piece.first) {
        entry.offset = at_;
        write(local_header(entry));
        if (piece.cipher.valid()) {
            pipeline.cipher = piece.cipher.get();
            write_data(pipeline.cipher->head);
        }
    }

    Packed packed = piece.packed.get();
    entry.crc = quint32(crc32_combine(entry.crc, packed.crc, packed.size));
    entry.size += packed.size;
    if (pipeline.cipher) pipeline.cipher->encrypt(packed.bytes);
    write_data(packed.bytes);
    if (piece.last && pipeline.cipher) write_data(pipeline.cipher->code());
    if (progress) progress(pipeline.read += packed.size);
    if (!piece.last) return;

    entry.packed = at_ - entry.offset - local_header(entry).size();
    if (entry.size > zip_limit || entry.packed > zip_limit || at_ > zip_limit) {
        throw Error("Архів виходить більшим за 4 ГБ: такого ZIP програма не пише.");
    }
    output_.write(entry.offset, local_header(entry));
}

qint64 ZipFileWriter::finish() {
    while (!pipeline_->pieces.empty()) write_first_piece();

    const qint64 directory_offset = at_;
    QByteArray directory;
    for (const Entry& entry : entries_) directory += central_header(entry);
    QByteArray end;
    put(end, quint32(0x06054b50));
    put(end, quint32(0));  // this disk, and the one where the directory starts
    put(end, quint16(entries_.size()));
    put(end, quint16(entries_.size()));
    put(end, quint32(directory.size()));
    put(end, quint32(directory_offset));
    put(end, quint16(0));  // no comment
    write(directory + end);

    // What the file holds is read back as it lies, packed: a few per cent of the files, and nothing to unpack.
    bool sound = output_.size() == at_ && output_.read(directory_offset, at_ - directory_offset) == directory + end;
    for (auto entry = entries_.begin(); sound && entry != entries_.end(); ++entry) {
        const QByteArray header = local_header(*entry);
        sound = output_.read(entry->offset, header.size()) == header;
        quint32 crc = 0;
        const qint64 data = entry->offset + header.size();
        for (qint64 done = 0; sound && done < entry->packed; done += piece_size) {
            crc = checksum(crc, output_.read(data + done, std::min(piece_size, entry->packed - done)));
        }
        sound = sound && crc == entry->written_crc;
    }
    if (!sound) throw Error("Архів не пройшов перевірки.");
    return at_;
}

QByteArray ZipFileWriter::local_header(const Entry& entry) const {
    const bool encrypted = !password_.isEmpty();
    QByteArray extra;
    if (encrypted) {
        put(extra, aes_extra);
        put(extra, quint16(7));
        put(extra, quint16(2));  // AE-2: the code stands for the checksum, which stays 0
        extra += "AE";
        extra += char(3);  // 256 bits
        put(extra, deflated);
    }
    if (entry.unix_time) {
        put(extra, time_extra);
        put(extra, quint16(5));
        extra += char(1);  // the modification time alone
        put(extra, *entry.unix_time);
    }

    QByteArray header;
    put(header, quint32(0x04034b50));
    put(header, quint16(encrypted ? 51 : 20));
    put(header, quint16(utf8_names | (encrypted ? 1 : 0)));
    put(header, encrypted ? aes_encrypted : deflated);
    put(header, entry.dos_time.first);
    put(header, entry.dos_time.second);
    put(header, encrypted ? quint32(0) : entry.crc);
    put(header, quint32(entry.packed));
    put(header, quint32(entry.size));
    put(header, quint16(entry.name.size()));
    put(header, quint16(extra.size()));
    return header + entry.name + extra;
}

QByteArray ZipFileWriter::central_header(const Entry& entry) const {
    // The local header from its version on, less the name and the extra fields.
    const QByteArray local = local_header(entry);
    const qsizetype extra_size = local.size() - 30 - entry.name.size();

    QByteArray header;
    put(header, quint32(0x02014b50));
    put(header, quint16(3 << 8 | 20));  // made on Unix, so that the attributes below hold the file's mode
    header += local.mid(4, 26);
    put(header, quint16(0));  // no comment
    put(header, quint16(0));  // the first disk
    put(header, quint16(0));  // binary
    put(header, quint32(regular_file << 16));
    put(header, quint32(entry.offset));
    return header + entry.name + local.right(extra_size);
}

void ZipFileWriter::write(QByteArrayView bytes) {
    output_.write(at_, bytes);
    at_ += bytes.size();
}

}  // namespace kriostor
