#pragma once

// Archives in memory. The Errors thrown here say what is wrong; the caller, who knows the file, names it.

#include <QByteArray>
#include <QDateTime>
#include <functional>
#include <memory>
#include <optional>

#include "platform/host/files.h"

struct archive;

namespace kriostor {

/// A ZIP archive built in memory, as a workbook is. A large file is deflated in pieces on several threads at once.
class ZipWriter {
public:
    ZipWriter() = default;
    ZipWriter(ZipWriter&&) = delete;

    /// `name` has "/" between its folders.
    void add(const QString& name, QByteArrayView bytes);
    QByteArray finish();

private:
    QByteArray output_;
    QByteArray directory_;
    quint16 count_ = 0;
};

/// Reads a ZIP or a RAR archive, whichever the bytes are.
class ArchiveReader {
public:
    struct Entry {
        enum class Kind { file, folder, other };

        QString name;  ///< as the archive has it: not to be trusted as a path
        Kind kind;
        QDateTime modified;
    };

    explicit ArchiveReader(QByteArray bytes, const QString& password = {});
    /// Reads the file a piece at a time, so that an archive of any size takes little memory.
    explicit ArchiveReader(std::unique_ptr<File> file, const QString& password = {});
    ArchiveReader(ArchiveReader&&) = delete;
    ~ArchiveReader();

    std::optional<Entry> next();
    /// Hands over the current entry piece by piece. The pieces are known to be sound only when this returns.
    void read(const std::function<void(QByteArrayView)>& take);
    QByteArray read_all();

private:
    struct FileInput;

    void support_formats(const QString& password);
    [[noreturn]] void fail() const;

    QByteArray input_;
    std::unique_ptr<FileInput> file_;
    std::unique_ptr<archive, int (*)(archive*)> reader_;
    bool entry_is_encrypted_ = false;
};

}  // namespace kriostor
