#pragma once

// ZIP archives written straight into a file. The Errors thrown here say what is wrong; the caller names the archive.

#include <QDateTime>
#include <functional>
#include <memory>
#include <vector>

#include "platform/host/files.h"

namespace kriostor {

namespace zip {
struct Fields;
}

/// Writes an archive from the start of `output`. Each file is read and deflated in pieces, several pieces at once on
/// other threads, and written in order, so that memory holds a few pieces whatever the size of the files. With a
/// password the files are encrypted with AES-256.
class ZipFileWriter {
public:
    ZipFileWriter(File& output, const QString& password = {});
    ZipFileWriter(ZipFileWriter&&) = delete;
    ~ZipFileWriter();

    /// Reads `source` to its end. `name` has "/" between its folders.
    void add(const QString& name, File& source, const QDateTime& modified = {});
    /// Writes the directory, then reads the archive back as it lies, packed, against the checksums of what was
    /// written, so that a short, lost or damaged write shows here. Gives the archive's size.
    qint64 finish();

    /// Hears how many bytes of all the files are packed and written.
    std::function<void(qint64)> progress;
    /// Hears, as finish() reads the archive back, how many of its bytes are read of how many.
    std::function<void(qint64 done, qint64 total)> checking;

private:
    struct Entry;
    class Cipher;
    struct Pipeline;

    void write_first_piece();
    QByteArray extra_fields(const Entry& entry) const;
    zip::Fields fields(const Entry& entry) const;
    QByteArray local_header(const Entry& entry) const;
    QByteArray central_header(const Entry& entry) const;
    void write(QByteArrayView bytes);

    File& output_;
    QByteArray password_;
    std::vector<Entry> entries_;
    std::unique_ptr<Pipeline> pipeline_;
    qint64 at_ = 0;
};

}  // namespace kriostor
