#pragma once

#include <vector>

#include "platform/host/host.h"

namespace kriostor {

struct Span {
    qint64 offset = 0;
    QByteArray bytes;
};

/// Bytes written into a file where it lies.
struct FilePatch {
    QString path;
    std::vector<Span> spans;
    /// Where the file lies and how long it is, when the writer has just looked; else the commit looks.
    QString host_path;
    qint64 size = -1;
    /// What the file is known to hold where some of the spans go, so that what undoes them need not be read.
    std::vector<Span> held;
};

/// A whole file, made, replaced or removed.
struct FileSwap {
    QString path;
    std::optional<QByteArray> bytes;  ///< nothing removes it, unless there is a source
    QDateTime modified;               ///< null is now
    /// A host file whose bytes these are, copied piece by piece as the commit writes aside, so that a file of any
    /// size passes without being held in memory. It must stay as it is until the commit.
    QString source;
    std::shared_ptr<const void> source_keeper;  ///< keeps the source there while this is pending

    bool removes() const { return !bytes && source.isEmpty(); }
};

/// Makes changes to several files one change. The journal holds what undoes them, and is on the disk before the
/// first is made. Whoever writes or recovers must hold the gate exclusively.
class Journal {
public:
    static constexpr auto name = "KRIOSTOR.JNL";

    explicit Journal(const Host& host) : host_(host) {}

    /// When it throws, the changes are undone, or else left for recover(). `alone`: nobody has committed since this
    /// session's last commit, so the journal is as that left it.
    void write(const std::vector<FilePatch>& patches, const std::vector<FileSwap>& swaps, bool alone = false) const;
    /// Whether a commit is half way, or stands with the old copies of the files it replaced still beside them. To
    /// one who holds the gate, this means that its writer is dead, and recover() finishes it either way.
    bool is_unfinished() const;
    void recover() const;

private:
    const Host& host_;
    mutable QString host_path_;       ///< where the last commit found it
    mutable bool left_idle_ = false;  ///< by this session's last commit
};

}  // namespace kriostor
