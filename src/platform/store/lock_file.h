#pragma once

#include <chrono>
#include <map>

#include "platform/host/host.h"
#include "platform/store/hold.h"

namespace kriostor {

/// The file in the root through which the sessions of all PCs coordinate. Each thing that can be locked is one byte
/// far beyond its end, and its contents say what has changed. A session may take again what it holds already.
///
/// A table is named by its key: its plain path in capitals, which is the same on every PC.
class LockFile : public std::enable_shared_from_this<LockFile> {
public:
    static constexpr auto name = "KRIOSTOR.LCK";

    /// One thing that can be locked.
    enum class Byte : qint64 {};
    /// Held through a whole transaction.
    static constexpr Byte writer{1LL << 32};
    /// Held while waiting for `writer`, so that a session that commits without pause cannot starve the others.
    static constexpr Byte queue{(1LL << 32) + 2};
    /// Shared while files are read, exclusive while they are written.
    static constexpr Byte gate{(1LL << 32) + 4};
    static Byte opening_of(const QString& key);
    /// Shared by all who hold a row of the table: where it is free, no row need be asked about.
    static Byte rows_of(const QString& key);
    static Byte row_of(const QString& key, int recno);

    /// Tokens that are replaced before a table's files are touched.
    struct Version {
        quint64 contents = 0;
        quint64 numbering = 0;  ///< only when the file is replaced as a whole

        bool operator==(const Version&) const = default;
    };

    explicit LockFile(const Host& host) : host_(host) {}

    /// An empty Hold when another session is in the way, or when this one shares what it wants exclusively.
    Hold try_take(Byte byte, LockKind kind);
    /// Throws InUse when the patience runs out.
    Hold wait_for(Byte byte, LockKind kind);
    bool holds(Byte byte) const { return claims_.contains(byte); }
    bool holds_exclusively(Byte byte) const { return holds(byte) && claims_.at(byte).exclusive > 0; }

    quint64 tree_version();
    void set_tree_version(quint64 token);
    Version version(const QString& key);
    void set_version(const QString& key, Version version);
    /// Tables of one commit, whose contents all take one token. Where two of them share a slot, a fresh numbering
    /// is written, for the numbering of one whose file was replaced must never seem to stand. Returns what each
    /// table's slot now holds.
    std::map<QString, Version> set_versions(const std::map<QString, Version>& versions, quint64 token);

    std::chrono::milliseconds patience = std::chrono::minutes(2);

private:
    struct Claim {
        int shared = 0;
        int exclusive = 0;
    };

    /// Null while there is no tree, and in a read-only tree that nobody has written.
    File* file();
    File& writable_file();
    void release(Byte byte, LockKind kind) noexcept;
    Version read_version(qint64 offset);
    void write_version(qint64 offset, Version version);

    const Host& host_;
    std::unique_ptr<File> file_;
    bool is_writable_ = false;
    std::map<Byte, Claim> claims_;
};

}  // namespace kriostor
