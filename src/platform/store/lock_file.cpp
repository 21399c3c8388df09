/*
 * Sessions meet here through byte locks and version tokens kept in one file, which is opened when
 * it is first needed. A lock request asks the file only for this session's first claim on a byte;
 * later claims are counted in claims_, and the Hold handed out calls release to count them down
 * again. Tokens lie in slots of fixed size near the start of the file, the tree's own first and
 * the tables' after it by hash. A table's reader and writer must therefore derive the same slot
 * and the same bytes from its key.
 */
#include "platform/store/lock_file.h"

#include <QtEndian>
#include <thread>

namespace kriostor {
namespace {

using namespace std::chrono_literals;

constexpr int version_size = 16;
constexpr qint64 tree_version_at = 0;
/// Two tables that fall into one slot are only read again more often than need be.
constexpr quint64 version_slots = 65'521;

/// Unlike qHash, the same in every build on every PC.
quint64 stable_hash(const QString& key, quint64 salt) {
    // The result decides which bytes are locked and which slots are read, so a session that
    // computed it differently would no longer meet the others.
    quint64 hash = 0xcbf29ce484222325;
    const auto mix = [&](quint64 piece) {
        hash = (hash ^ piece) * 0x9e3779b97f4a7c15;
        // Multiplication carries bits only upwards; this brings the high ones back down for the
        // next round and for the modulo in version_at.
        hash ^= hash >> 29;
    };
    for (const QChar letter : key) mix(letter.unicode());
    mix(salt);
    return hash;
}

LockFile::Byte byte_for(const QString& key, quint64 salt) {
    // The shifted hash stays below 2^61, so the result lies from 2^61 up to 2^62: positive as a
    // qint64 and clear of writer, queue and gate near 2^32.
    return LockFile::Byte(1LL << 61 | stable_hash(key, salt) >> 3);
}

qint64 version_at(const QString& key) {
    // The 1 skips the tree's slot. The last table slot ends at 65,522 * 16 = 1,048,352, far below
    // the first byte that is locked.
    return static_cast<qint64>(1 + stable_hash(key, 0) % version_slots) * version_size;
}

}  // namespace

LockFile::Byte LockFile::opening_of(const QString& key) {
    // This salt and that of rows_of lie above the range of int, so no record number can produce
    // them.
    return byte_for(key, 1ULL << 32);
}

LockFile::Byte LockFile::rows_of(const QString& key) {
    return byte_for(key, 2ULL << 32);
}

LockFile::Byte LockFile::row_of(const QString& key, int recno) {
    return byte_for(key, recno);
}

File* LockFile::file() {
    // While there is no folder the result is null and nothing is remembered, so a later call looks
    // again.
    if (file_ || !host_.is_folder("")) return file_.get();
    const auto existing = host_.find(name);
    // Before the lock file exists, the folder decides whether it could be created.
    is_writable_ = host_.files->is_writable(existing ? existing->host_path : host_.host_path(""));
    if (is_writable_ || existing) {
        file_ =
            host_.files->open(host_.host_path(name), is_writable_ ? Files::Mode::update_or_create : Files::Mode::read);
    }
    return file_.get();
}

File& LockFile::writable_file() {
    // Once the folder is made, the second call to file() can open what the first could not.
    if (!file()) host_.make_folder("");
    if (!file() || !is_writable_) throw Error(QString("Немає права запису в папку %1.").arg(host_.root()));
    return *file_;
}

Hold LockFile::try_take(Byte byte, LockKind kind) {
    File* const locked = kind == LockKind::exclusive ? &writable_file() : file();
    // With no file to lock, a shared request is granted without a claim, so holds() stays false
    // for it.
    if (!locked) return Hold([] {});
    if (!holds(byte)) {
        if (!locked->try_lock(static_cast<qint64>(byte), kind)) return {};
    } else if (kind == LockKind::exclusive && !holds_exclusively(byte)) {
        // A shared claim is not raised to an exclusive one. The other way round works: under an
        // exclusive claim, further claims of both kinds are just counted.
        return {};
    }
    Claim& claim = claims_[byte];
    ++(kind == LockKind::shared ? claim.shared : claim.exclusive);
    // The Hold shares ownership of this object, so claims_ and the open file outlive it. The
    // object must itself be owned by a shared_ptr.
    return Hold([self = shared_from_this(), byte, kind] { self->release(byte, kind); });
}

void LockFile::release(Byte byte, LockKind kind) noexcept {
    Claim& claim = claims_[byte];
    --(kind == LockKind::shared ? claim.shared : claim.exclusive);
    if (claim.exclusive > 0 || (kind == LockKind::shared && claim.shared > 0)) return;
    // Reached when the last exclusive claim goes, or the last shared one with no exclusive left.
    file_->unlock(static_cast<qint64>(byte));
    if (claim.shared == 0) {
        claims_.erase(byte);
        return;
    }
    try {
        // Shared claims outlived the exclusive one, whose lock has just been given up, so they
        // need a shared lock of their own.
        file_->try_lock(static_cast<qint64>(byte), LockKind::shared);
    } catch (const Error&) {
        // Without the shared open the table may be packed under us, which saving a row checks for anyway.
    }
}

Hold LockFile::wait_for(Byte byte, LockKind kind) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    // The pauses grow by half, 50, 75, 112, 168 microseconds and so on, up to 20 milliseconds. The
    // deadline is checked after an attempt, so even with no patience one attempt is made.
    for (std::chrono::microseconds pause = 50us;; pause = std::min<std::chrono::microseconds>(pause * 3 / 2, 20ms)) {
        if (Hold hold = try_take(byte, kind)) return hold;
        if (std::chrono::steady_clock::now() >= deadline) {
            throw InUse(QString("Інший комп'ютер надто довго працює з даними в папці %1. Повторіть спробу пізніше.")
                            .arg(host_.root()));
        }
        std::this_thread::sleep_for(pause);
    }
}

LockFile::Version LockFile::read_version(qint64 offset) {
    if (!file()) return {};
    // A short read is filled up with zeros, since both numbers are taken from the full 16 bytes.
    const QByteArray bytes = file_->read(offset, version_size).leftJustified(version_size, 0);
    return {qFromLittleEndian<quint64>(bytes.constData()), qFromLittleEndian<quint64>(bytes.constData() + 8)};
}

void LockFile::write_version(qint64 offset, Version version) {
    char bytes[version_size];
    qToLittleEndian(version.contents, bytes);
    qToLittleEndian(version.numbering, bytes + 8);
    writable_file().write(offset, {bytes, version_size});
}

quint64 LockFile::tree_version() {
    return read_version(tree_version_at).contents;
}

void LockFile::set_tree_version(quint64 token) {
    write_version(tree_version_at, {token});
}

LockFile::Version LockFile::version(const QString& key) {
    return read_version(version_at(key));
}

void LockFile::set_version(const QString& key, Version version) {
    write_version(version_at(key), version);
}

std::map<QString, LockFile::Version> LockFile::set_versions(const std::map<QString, Version>& versions, quint64 token) {
    std::map<qint64, Version> slots;
    for (const auto& [key, version] : versions) {
        const auto [slot, first] = slots.try_emplace(version_at(key), version);
        // The slot keeps the first table's version unless the numberings differ: {t, 5} and {t, 7}
        // become {t, t}. A third table there differs from t again and leaves it so.
        if (!first && slot->second.numbering != version.numbering) slot->second = {token, token};
    }
    for (const auto& [offset, version] : slots) write_version(offset, version);
    std::map<QString, Version> written;
    // The slot's version may not be the one passed in, so it is looked up again for each key.
    for (const auto& [key, version] : versions) written[key] = slots.at(version_at(key));
    return written;
}

}  // namespace kriostor
