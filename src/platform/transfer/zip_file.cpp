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
#include "platform/transfer/zip_format.h"

namespace kriostor {
namespace {

constexpr qint64 piece_size = 1 << 20;
constexpr quint16 aes_encrypted = 99;

constexpr quint16 aes_extra = 0x9901;
constexpr quint16 time_extra = 0x5455;

const char* const packing_failed = "Не вдалося стиснути дані.";

quint32 checksum(quint32 crc, QByteArrayView bytes) {
    return quint32(crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
}

/// One piece of a file, deflated so that the pieces of a file joined in order make one stream.
struct Packed {
    zip::Piece piece;
    qint64 size = 0;
};

}  // namespace

struct ZipFileWriter::Entry {
    QByteArray name;
    zip::DosMoment dos_time;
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
    Entry entry{.name = name.toUtf8(), .dos_time = zip::dos_moment(modified)};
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
            // Each piece of a file starts afresh, so that a piece needs nothing but its own bytes.
            piece.packed = std::async(std::launch::async, [bytes = std::move(bytes), last] {
                return Packed{zip::deflate_piece({}, bytes, last), bytes.size()};
            });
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
    entry.crc = quint32(crc32_combine(entry.crc, packed.piece.crc, packed.size));
    entry.size += packed.size;
    if (pipeline.cipher) pipeline.cipher->encrypt(packed.piece.bytes);
    write_data(packed.piece.bytes);
    if (piece.last && pipeline.cipher) write_data(pipeline.cipher->code());
    if (progress) progress(pipeline.read += packed.size);
    if (!piece.last) return;

    entry.packed = at_ - entry.offset - local_header(entry).size();
    if (entry.size > zip::limit || entry.packed > zip::limit || at_ > zip::limit) {
        throw Error("Архів виходить більшим за 4 ГБ: такого ZIP програма не пише.");
    }
    output_.write(entry.offset, local_header(entry));
}

qint64 ZipFileWriter::finish() {
    while (!pipeline_->pieces.empty()) write_first_piece();

    const qint64 directory_offset = at_;
    QByteArray directory;
    for (const Entry& entry : entries_) directory += central_header(entry);
    const QByteArray end =
        zip::end_of_directory(quint16(entries_.size()), quint32(directory.size()), quint32(directory_offset));
    write(directory + end);

    // What the file holds is read back as it lies, packed: a few per cent of the files, and nothing to unpack. On a
    // large tree that still takes a while, which the user is shown.
    qint64 read = 0;
    const auto read_back = [&](qint64 offset, qint64 count) {
        const QByteArray bytes = output_.read(offset, count);
        if (checking) checking(read += count, at_);
        return bytes;
    };
    if (checking) checking(0, at_);
    bool sound = output_.size() == at_ && read_back(directory_offset, at_ - directory_offset) == directory + end;
    for (auto entry = entries_.begin(); sound && entry != entries_.end(); ++entry) {
        const QByteArray header = local_header(*entry);
        sound = read_back(entry->offset, header.size()) == header;
        quint32 crc = 0;
        const qint64 data = entry->offset + header.size();
        for (qint64 done = 0; sound && done < entry->packed; done += piece_size) {
            crc = checksum(crc, read_back(data + done, std::min(piece_size, entry->packed - done)));
        }
        sound = sound && crc == entry->written_crc;
    }
    if (!sound) throw Error("Архів не пройшов перевірки.");
    return at_;
}

QByteArray ZipFileWriter::extra_fields(const Entry& entry) const {
    QByteArray extra;
    if (!password_.isEmpty()) {
        zip::put(extra, aes_extra);
        zip::put(extra, quint16(7));
        zip::put(extra, quint16(2));  // AE-2: the code stands for the checksum, which stays 0
        extra += "AE";
        extra += char(3);  // 256 bits
        zip::put(extra, zip::deflated);
    }
    if (entry.unix_time) {
        zip::put(extra, time_extra);
        zip::put(extra, quint16(5));
        extra += char(1);  // the modification time alone
        zip::put(extra, *entry.unix_time);
    }
    return extra;
}

zip::Fields ZipFileWriter::fields(const Entry& entry) const {
    const bool encrypted = !password_.isEmpty();
    return {.version = quint16(encrypted ? 51 : 20),
            .flags = quint16(zip::utf8_names | (encrypted ? 1 : 0)),
            .method = encrypted ? aes_encrypted : zip::deflated,
            .moment = entry.dos_time,
            .crc = encrypted ? quint32(0) : entry.crc,
            .packed = quint32(entry.packed),
            .size = quint32(entry.size)};
}

QByteArray ZipFileWriter::local_header(const Entry& entry) const {
    return zip::local_header(fields(entry), entry.name, extra_fields(entry));
}

QByteArray ZipFileWriter::central_header(const Entry& entry) const {
    return zip::central_header(fields(entry), entry.name, extra_fields(entry), quint32(entry.offset));
}

void ZipFileWriter::write(QByteArrayView bytes) {
    output_.write(at_, bytes);
    at_ += bytes.size();
}

}  // namespace kriostor
