#pragma once

#include "platform/host/files.h"

namespace kriostor {

/// The real file system, for a test to bend one operation of it by overriding that alone.
class FilesOver : public Files {
public:
    explicit FilesOver(std::shared_ptr<Files> real) : real_(std::move(real)) {}

    std::unique_ptr<File> open(const QString& path, Mode mode) override { return real_->open(path, mode); }
    std::optional<FileStamp> stamp(const QString& path) override { return real_->stamp(path); }
    bool is_writable(const QString& path) override { return real_->is_writable(path); }
    QStringList names_in(const QString& folder) override { return real_->names_in(folder); }
    void rename(const QString& from, const QString& to) override { real_->rename(from, to); }
    void remove(const QString& path) override { real_->remove(path); }
    void make_folder(const QString& path) override { real_->make_folder(path); }
    void flush_folder(const QString& folder) override { real_->flush_folder(folder); }

protected:
    std::shared_ptr<Files> real_;
};

}  // namespace kriostor
