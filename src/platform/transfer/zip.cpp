#include "platform/transfer/zip.h"

#include <QtEndian>
#include <archive.h>
#include <archive_entry.h>
#include <future>
#include <thread>
#include <zlib.h>

#include "platform/text/code_page.h"
#include "platform/text/error.h"

namespace kriostor {
namespace {

constexpr qsizetype piece_size = 256 * 1024;

/// Tables are mostly blanks: a higher level takes several times longer for a few per cent.
constexpr int compression_level = 3;
/// Below this a piece is not worth a thread.
constexpr qsizetype least_piece = 128 * 1024;
constexpr qint64 zip_limit = 0xFFFF'FFFF;
constexpr quint16 utf8_names = 0x0800;
constexpr quint32 regular_file = 0100644;

void require_packed(bool done) {
    if (!done) throw Error("Не вдалося стиснути дані.");
}

template <typename Number>
void put(QByteArray& into, Number value) {
    char bytes[sizeof(Number)];
    qToLittleEndian(value, bytes);
    into.append(bytes, sizeof(Number));
}

struct Deflated {
    QByteArray bytes;
    quint32 crc = 0;
};

/// One piece of a raw deflate stream. Each piece but the last ends on a byte, so that the pieces joined in order make
/// one stream; each starts from the 32 KB that precede it, so that they pack as well as one stream would.
Deflated deflate_piece(QByteArrayView before, QByteArrayView bytes, bool last) {
    z_stream stream{};
    require_packed(deflateInit2(&stream, compression_level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK);
    const std::unique_ptr<z_stream, int (*)(z_stream*)> ending(&stream, deflateEnd);
    const QByteArrayView dictionary = before.last(std::min<qsizetype>(before.size(), 1 << MAX_WBITS));
    if (!dictionary.empty()) {
        deflateSetDictionary(&stream, reinterpret_cast<const Bytef*>(dictionary.data()), uInt(dictionary.size()));
    }
    Deflated deflated{.crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())))};
    // The bound is for the end of a stream; the mark that ends a piece in the middle takes a few bytes more.
    deflated.bytes.resize(qsizetype(deflateBound(&stream, uLong(bytes.size()))) + 16);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(deflated.bytes.data());
    stream.avail_out = uInt(deflated.bytes.size());
    const int status = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
    require_packed(status == (last ? Z_STREAM_END : Z_OK) && stream.avail_in == 0 && stream.avail_out > 0);
    deflated.bytes.resize(qsizetype(stream.total_out));
    return deflated;
}

Deflated deflate_in_pieces(QByteArrayView bytes) {
    const auto threads = static_cast<qsizetype>(std::clamp(std::thread::hardware_concurrency(), 2u, 16u));
    const qsizetype count = std::clamp<qsizetype>(bytes.size() / least_piece, 1, threads);
    const qsizetype size = bytes.size() / count;
    std::vector<std::future<Deflated>> later;
    for (qsizetype piece = 1; piece < count; ++piece) {
        const qsizetype from = piece * size;
        const qsizetype to = piece + 1 == count ? bytes.size() : from + size;
        later.push_back(
            std::async(deflate_piece, bytes.first(from), bytes.sliced(from, to - from), piece + 1 == count));
    }
    Deflated whole = deflate_piece({}, bytes.first(count == 1 ? bytes.size() : size), count == 1);
    for (qsizetype piece = 1; piece < count; ++piece) {
        const Deflated next = later[piece - 1].get();
        const qsizetype length = piece + 1 == count ? bytes.size() - piece * size : size;
        whole.crc = quint32(crc32_combine(whole.crc, next.crc, length));
        whole.bytes += next.bytes;
    }
    return whole;
}

QString name_of(archive_entry* entry) {
    if (const char* name = archive_entry_pathname_utf8(entry)) return QString::fromUtf8(name);
    // Archivers on Windows write names in the console's code page.
    const char* name = archive_entry_pathname(entry);
    return name ? decode(name, CodePage::cp866) : QString();
}

ArchiveReader::Entry::Kind kind_of(archive_entry* entry) {
    using enum ArchiveReader::Entry::Kind;
    if (archive_entry_hardlink(entry) || archive_entry_symlink(entry)) return other;
    const auto type = archive_entry_filetype(entry);
    return type == AE_IFREG ? file : type == AE_IFDIR ? folder : other;
}

}  // namespace

void ZipWriter::add(const QString& name, QByteArrayView bytes) {
    const QByteArray path = name.toUtf8();
    const auto too_much = [] { return Error("Не вдалося стиснути дані: їх забагато для ZIP."); };
    if (count_ == 0xFFFF || bytes.size() > zip_limit) throw too_much();
    const Deflated deflated = deflate_in_pieces(bytes);
    constexpr qsizetype local_header = 30;
    if (output_.size() + local_header + path.size() + deflated.bytes.size() > zip_limit) throw too_much();
    const auto offset = static_cast<quint32>(output_.size());
    // What the local header and the directory's entry both hold, from the version needed to the name's length.
    QByteArray common;
    put<quint16>(common, 20);
    put<quint16>(common, utf8_names);
    put<quint16>(common, Z_DEFLATED);
    put<quint16>(common, 0);           // 00:00
    put<quint16>(common, 1 << 5 | 1);  // 1 January 1980
    put<quint32>(common, deflated.crc);
    put<quint32>(common, static_cast<quint32>(deflated.bytes.size()));
    put<quint32>(common, static_cast<quint32>(bytes.size()));
    put<quint16>(common, static_cast<quint16>(path.size()));
    put<quint16>(common, 0);  // no extra field

    put<quint32>(output_, 0x04034b50);
    output_ += common;
    output_ += path;
    output_ += deflated.bytes;

    put<quint32>(directory_, 0x02014b50);
    put<quint16>(directory_, 3 << 8 | 20);  // made on Unix, whose mode follows
    directory_ += common;
    put<quint16>(directory_, 0);  // no comment
    put<quint16>(directory_, 0);  // on disk 0
    put<quint16>(directory_, 0);  // not known to be text
    put<quint32>(directory_, regular_file << 16);
    put<quint32>(directory_, offset);
    directory_ += path;
    ++count_;
}

QByteArray ZipWriter::finish() {
    const auto at = static_cast<quint32>(output_.size());
    if (output_.size() + directory_.size() > zip_limit) throw Error("Не вдалося стиснути дані: їх забагато для ZIP.");
    output_ += directory_;
    put<quint32>(output_, 0x06054b50);
    put<quint16>(output_, 0);  // this disk
    put<quint16>(output_, 0);  // the directory's disk
    put<quint16>(output_, count_);
    put<quint16>(output_, count_);
    put<quint32>(output_, static_cast<quint32>(directory_.size()));
    put<quint32>(output_, at);
    put<quint16>(output_, 0);  // no comment
    return output_;
}

/// The archive's file as libarchive asks for it: by pieces, and with seeks to the directory at its end.
struct ArchiveReader::FileInput {
    std::unique_ptr<File> file;
    qint64 position = 0;
    QByteArray piece;
    std::optional<QString> failure;  ///< an Error of the file, which may not pass through libarchive

    static la_ssize_t read(archive*, void* data, const void** bytes) {
        auto& input = *static_cast<FileInput*>(data);
        try {
            input.piece = input.file->read(input.position, piece_size);
        } catch (const Error& error) {
            input.failure = error.message();
            return ARCHIVE_FATAL;
        }
        input.position += input.piece.size();
        *bytes = input.piece.constData();
        return static_cast<la_ssize_t>(input.piece.size());
    }

    static la_int64_t seek(archive*, void* data, la_int64_t offset, int whence) {
        auto& input = *static_cast<FileInput*>(data);
        try {
            const qint64 base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? input.position : input.file->size();
            if (base + offset < 0) return ARCHIVE_FATAL;
            return input.position = base + offset;
        } catch (const Error& error) {
            input.failure = error.message();
            return ARCHIVE_FATAL;
        }
    }
};

ArchiveReader::ArchiveReader(QByteArray bytes, const QString& password)
    : input_(std::move(bytes)), reader_(archive_read_new(), archive_read_free) {
    support_formats(password);
    if (archive_read_open_memory(reader_.get(), input_.constData(), input_.size()) != ARCHIVE_OK) fail();
}

ArchiveReader::ArchiveReader(std::unique_ptr<File> file, const QString& password)
    : file_(std::make_unique<FileInput>(std::move(file))), reader_(archive_read_new(), archive_read_free) {
    support_formats(password);
    archive* reader = reader_.get();
    archive_read_set_callback_data(reader, file_.get());
    archive_read_set_read_callback(reader, &FileInput::read);
    archive_read_set_seek_callback(reader, &FileInput::seek);
    if (archive_read_open1(reader) != ARCHIVE_OK) fail();
}

ArchiveReader::~ArchiveReader() = default;

void ArchiveReader::support_formats(const QString& password) {
    archive* reader = reader_.get();
    // Read by the directory at its end: as a stream, an archive cut between two files would pass for whole.
    archive_read_support_format_zip_seekable(reader);
    archive_read_support_format_rar(reader);
    archive_read_support_format_rar5(reader);
    if (!password.isEmpty()) archive_read_add_passphrase(reader, password.toUtf8().constData());
}

std::optional<ArchiveReader::Entry> ArchiveReader::next() {
    archive_entry* entry = nullptr;
    entry_is_encrypted_ = false;
    const int status = archive_read_next_header(reader_.get(), &entry);
    if (status == ARCHIVE_EOF) return std::nullopt;
    if (status < ARCHIVE_WARN) fail();
    entry_is_encrypted_ = archive_entry_is_encrypted(entry);
    return Entry{name_of(entry), kind_of(entry), QDateTime::fromSecsSinceEpoch(archive_entry_mtime(entry))};
}

void ArchiveReader::read(const std::function<void(QByteArrayView)>& take) {
    for (;;) {
        const void* piece = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        const int status = archive_read_data_block(reader_.get(), &piece, &size, &offset);
        // A wrong checksum comes as a mere warning.
        if (status != ARCHIVE_OK && status != ARCHIVE_EOF) fail();
        if (status == ARCHIVE_EOF) return;
        take(QByteArrayView(static_cast<const char*>(piece), static_cast<qsizetype>(size)));
    }
}

QByteArray ArchiveReader::read_all() {
    QByteArray bytes;
    read([&](QByteArrayView piece) { bytes.append(piece); });
    return bytes;
}

void ArchiveReader::fail() const {
    if (file_ && file_->failure) throw Error(*file_->failure);
    throw Error(entry_is_encrypted_ ? "Пароль не підходить, або файл пошкоджено."
                                    : "Файл пошкоджено, або він має інший формат.");
}

}  // namespace kriostor
