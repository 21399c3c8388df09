#include "platform/transfer/zip.h"

#include <archive.h>
#include <archive_entry.h>
#include <future>
#include <thread>
#include <zlib.h>

#include "platform/text/code_page.h"
#include "platform/text/error.h"
#include "platform/transfer/zip_format.h"

namespace kriostor {
namespace {

constexpr qsizetype piece_size = 256 * 1024;

/// Below this a piece is not worth a thread.
constexpr qsizetype least_piece = 128 * 1024;

zip::Piece deflate_in_pieces(QByteArrayView bytes) {
    const auto threads = static_cast<qsizetype>(std::clamp(std::thread::hardware_concurrency(), 2u, 16u));
    const qsizetype count = std::clamp<qsizetype>(bytes.size() / least_piece, 1, threads);
    const qsizetype size = bytes.size() / count;
    std::vector<std::future<zip::Piece>> later;
    for (qsizetype piece = 1; piece < count; ++piece) {
        const qsizetype from = piece * size;
        const qsizetype to = piece + 1 == count ? bytes.size() : from + size;
        later.push_back(
            std::async(zip::deflate_piece, bytes.first(from), bytes.sliced(from, to - from), piece + 1 == count));
    }
    zip::Piece whole = zip::deflate_piece({}, bytes.first(count == 1 ? bytes.size() : size), count == 1);
    for (qsizetype piece = 1; piece < count; ++piece) {
        const zip::Piece next = later[piece - 1].get();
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
    if (count_ == 0xFFFF || bytes.size() > zip::limit) throw too_much();
    const zip::Piece deflated = deflate_in_pieces(bytes);
    if (output_.size() + zip::local_header_size + path.size() + deflated.bytes.size() > zip::limit) throw too_much();
    const auto offset = static_cast<quint32>(output_.size());
    // Every entry bears the earliest moment a header can hold.
    const zip::Fields fields{.crc = deflated.crc,
                             .packed = static_cast<quint32>(deflated.bytes.size()),
                             .size = static_cast<quint32>(bytes.size())};
    output_ += zip::local_header(fields, path, {});
    output_ += deflated.bytes;
    directory_ += zip::central_header(fields, path, {}, offset);
    ++count_;
}

QByteArray ZipWriter::finish() {
    const auto at = static_cast<quint32>(output_.size());
    if (output_.size() + directory_.size() > zip::limit) throw Error("Не вдалося стиснути дані: їх забагато для ZIP.");
    output_ += directory_;
    output_ += zip::end_of_directory(count_, static_cast<quint32>(directory_.size()), at);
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
