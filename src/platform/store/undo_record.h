#pragma once

#include "platform/store/journal.h"

namespace kriostor {

/// What takes one commit back, from any point of it and any number of times.
struct UndoRecord {
    struct Patched {
        QString path;
        qint64 size = 0;
        std::vector<Span> spans;
    };
    struct Swapped {
        QString path;
        bool existed = false;
    };

    /// What is added to a file's name while its new contents wait, and while its old ones are kept.
    QString new_suffix() const { return '.' + QString::number(token, 16) + ".new"; }
    QString old_suffix() const { return '.' + QString::number(token, 16) + ".old"; }

    /// With its length and checksum.
    QByteArray to_bytes() const;
    /// Nothing when the bytes are not whole, as when their writer died before it changed any file.
    static std::optional<UndoRecord> from_bytes(const QByteArray& bytes);

    void undo(const Host& host) const;
    /// Removes the old files of a commit that stands. What cannot be removed is only litter.
    void tidy_up(const Host& host) const;

    QString machine;
    quint64 token = 0;
    std::vector<Patched> patched;
    std::vector<Swapped> swapped;
    QStringList made_folders;  ///< each before those in it
};

}  // namespace kriostor
