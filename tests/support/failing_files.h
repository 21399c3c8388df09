#pragma once

#include <functional>

#include "platform/host/host.h"

namespace kriostor {

/// The real file system, with a fault at the Nth operation. Put it into a Host before any Tables is made of that:
///
///     for (int step = 1;; ++step) {
///         auto& files = FailingFiles::install(tree.host);
///         ...
///         files.arm(Fault::once, step);
///         try { work(); } catch (const Error&) {}
///         if (!files.disarm()) break;
///     }
class FailingFiles : public Files {
public:
    enum class Fault {
        once,       ///< that operation fails
        for_good,   ///< it and all after it fail, as when the network is cut
        full_disk,  ///< it counts only what needs room; from then on no file can be made or grow
        killed,     ///< the process dies there: for a forked child
    };

    static FailingFiles& install(Host& host);
    explicit FailingFiles(std::shared_ptr<Files> real);

    /// `step` counts from 1, and from now. A write that the fault hits is half done.
    void arm(Fault fault, int step);
    /// Whether the fault was reached.
    bool disarm();

    std::unique_ptr<File> open(const QString& path, Mode mode) override;
    std::optional<FileStamp> stamp(const QString& path) override;
    bool is_writable(const QString& path) override;
    QStringList names_in(const QString& folder) override;
    void rename(const QString& from, const QString& to) override;
    void remove(const QString& path) override;
    void make_folder(const QString& path) override;
    void flush_folder(const QString& folder) override;

private:
    struct Trap;
    class FailingFile;

    std::shared_ptr<Files> real_;
    std::shared_ptr<Trap> trap_;
};

}  // namespace kriostor
