#include "platform/transfer/zip.h"

#include <archive.h>
#include <archive_entry.h>

#include "platform/text/code_page.h"
#include "platform/text/error.h"

namespace kriostor {
namespace {

constexpr qsizetype piece_size = 256 * 1024;

void require_packed(bool done) {
    if (!done) throw Error("Не вдалося стиснути дані.");
}

la_ssize_t append_output(archive*, void* output, const void* bytes, size_t size) {
    static_cast<QByteArray*>(output)->append(static_cast<const char*>(bytes), static_cast<qsizetype>(size));
    return static_cast<la_ssize_t>(size);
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

ZipWriter::ZipWriter(const QString& password) : writer_(archive_write_new(), archive_write_free) {
    archive* writer = writer_.get();
    require_packed(archive_write_set_format_zip(writer) == ARCHIVE_OK);
    archive_write_set_bytes_per_block(writer, 0);
    archive_write_set_options(writer, "zip:hdrcharset=UTF-8");
    // Tables are mostly blanks: a higher level takes several times longer for a few per cent.
    archive_write_set_options(writer, "zip:compression-level=3");
    if (!password.isEmpty()) {
        require_packed(archive_write_set_options(writer, "zip:encryption=aes256") == ARCHIVE_OK &&
                       archive_write_set_passphrase(writer, password.toUtf8().constData()) == ARCHIVE_OK);
    }
    require_packed(archive_write_open(writer, &output_, nullptr, append_output, nullptr) == ARCHIVE_OK);
}

void ZipWriter::add(const QString& name, QByteArrayView bytes, const QDateTime& modified,
                    const std::function<void(qint64)>& packed) {
    const std::unique_ptr<archive_entry, void (*)(archive_entry*)> entry(archive_entry_new(), archive_entry_free);
    archive_entry_set_pathname_utf8(entry.get(), name.toUtf8().constData());
    archive_entry_set_mode(entry.get(), AE_IFREG | 0644);
    archive_entry_set_size(entry.get(), bytes.size());
    if (modified.isValid()) archive_entry_set_mtime(entry.get(), modified.toSecsSinceEpoch(), 0);
    require_packed(archive_write_header(writer_.get(), entry.get()) == ARCHIVE_OK);

    for (qsizetype done = 0; done < bytes.size(); done += piece_size) {
        const qsizetype size = std::min(piece_size, bytes.size() - done);
        require_packed(archive_write_data(writer_.get(), bytes.data() + done, size) == size);
        if (packed) packed(done + size);
    }
}

QByteArray ZipWriter::finish() {
    require_packed(archive_write_close(writer_.get()) == ARCHIVE_OK);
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
