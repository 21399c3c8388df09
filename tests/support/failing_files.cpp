/*
 * Counts file operations down and breaks the one the test has chosen. A FailingFiles and the files
 * opened through it share one Trap, so arming or disarming also reaches files that are already
 * open. The guarded operations ask the Trap first and go on to the real file system only if it
 * does not throw.
 */
#include "support/failing_files.h"

#include <csignal>

#include "platform/text/error.h"

namespace kriostor {

struct FailingFiles::Trap {
    void pass(const QString& path, bool needs_room = false, const std::function<void()>& half = {}) {
        if (!fault || (fault == Fault::full_disk && !needs_room)) return;
        --steps_left;
        // With once and step 2 the counter goes 1, 0, -1: the first call passes, the second
        // throws, the third passes again. The other faults go on throwing below 0.
        if (steps_left > 0 || (steps_left < 0 && fault == Fault::once)) return;
        // Only the call that brings the counter to 0 leaves half a write; under a lasting fault
        // the later ones write nothing.
        if (steps_left == 0 && half) half();
        if (fault == Fault::killed) std::raise(SIGKILL);
        throw Error(QString("Не вдалося записати файл %1: збій для перевірки.").arg(path));
    }

    /// No step: how often the Host looks depends on the clock, and a step must mean the same in every run.
    void look(const QString& path) {
        if (fault == Fault::for_good && steps_left <= 0) pass(path);
    }

    std::optional<Fault> fault;
    // Starts at 1 so that disarm returns false for a Trap that was never armed.
    int steps_left = 1;
};

class FailingFiles::FailingFile : public File {
public:
    FailingFile(std::unique_ptr<File> real, QString path, std::shared_ptr<Trap> trap)
        : real_(std::move(real)), path_(std::move(path)), trap_(std::move(trap)) {}

    qint64 size() override { return passed().size(); }
    QByteArray read(qint64 offset, qint64 count) override { return passed().read(offset, count); }
    void write(qint64 offset, QByteArrayView bytes) override {
        // Overwriting needs no room. In a file of 120 bytes, 100 bytes at offset 50 end at 150 and
        // do need it; if the fault hits them, the first 50 are written.
        trap_->pass(path_, offset + bytes.size() > real_->size(),
                    [&] { real_->write(offset, bytes.first(bytes.size() / 2)); });
        real_->write(offset, bytes);
    }
    void resize(qint64 size) override { passed(size > real_->size()).resize(size); }
    void set_modified(const QDateTime& moment) override { passed().set_modified(moment); }
    void flush() override { passed().flush(); }
    bool try_lock(qint64 offset, LockKind kind) override { return passed().try_lock(offset, kind); }
    // Goes round the Trap, since an exception that leaves a noexcept function ends the program.
    void unlock(qint64 offset) noexcept override { real_->unlock(offset); }

private:
    File& passed(bool needs_room = false) {
        trap_->pass(path_, needs_room);
        return *real_;
    }

    std::unique_ptr<File> real_;
    QString path_;
    std::shared_ptr<Trap> trap_;
};

FailingFiles& FailingFiles::install(Host& host) {
    const auto files = std::make_shared<FailingFiles>(host.files);
    host.files = files;
    return *files;
}

FailingFiles::FailingFiles(std::shared_ptr<Files> real) : real_(std::move(real)), trap_(std::make_shared<Trap>()) {}

void FailingFiles::arm(Fault fault, int step) {
    *trap_ = {fault, step};
}

bool FailingFiles::disarm() {
    return std::exchange(*trap_, {}).steps_left <= 0;
}

std::unique_ptr<File> FailingFiles::open(const QString& path, Mode mode) {
    // Opening needs room only where it makes a new file.
    trap_->pass(path, mode == Mode::update_or_create && !real_->stamp(path));
    return std::make_unique<FailingFile>(real_->open(path, mode), path, trap_);
}

std::optional<FileStamp> FailingFiles::stamp(const QString& path) {
    trap_->look(path);
    return real_->stamp(path);
}

bool FailingFiles::is_writable(const QString& path) {
    return real_->is_writable(path);
}

QStringList FailingFiles::names_in(const QString& folder) {
    trap_->look(folder);
    return real_->names_in(folder);
}

void FailingFiles::rename(const QString& from, const QString& to) {
    trap_->pass(to);
    real_->rename(from, to);
}

void FailingFiles::remove(const QString& path) {
    trap_->pass(path);
    real_->remove(path);
}

void FailingFiles::make_folder(const QString& path) {
    trap_->pass(path, !real_->stamp(path));
    real_->make_folder(path);
}

void FailingFiles::flush_folder(const QString& folder) {
    trap_->pass(folder);
    real_->flush_folder(folder);
}

}  // namespace kriostor
