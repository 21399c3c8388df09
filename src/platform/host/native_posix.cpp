/*
 * Carries out the native file calls on POSIX systems, for descriptors that the caller owns.
 * Failures come back as error codes of the generic category, taken from errno, so that callers can
 * compare them with std::errc on either system. Reads and writes loop until the whole count is
 * done, and keep no state between calls.
 */
#ifndef _WIN32

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/host/native.h"

namespace kriostor::native {
namespace {

std::error_code outcome(int result) {
    return {result == 0 ? 0 : errno, std::generic_category()};
}

int set_lock(int descriptor, std::int64_t offset, short type) {
    // A lock of the open file description needs l_pid to be zero, as the initializer leaves it.
    struct flock range = {.l_type = type, .l_whence = SEEK_SET, .l_start = offset, .l_len = 1};
    return fcntl(descriptor, F_OFD_SETLK, &range);
}

std::int64_t nanoseconds(const timespec& time) {
    // Unsigned arithmetic wraps where a signed product of an extreme time would overflow.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec);
}

}  // namespace

std::error_code lock(int descriptor, std::int64_t offset, LockKind kind) {
    if (set_lock(descriptor, offset, kind == LockKind::shared ? F_RDLCK : F_WRLCK) == 0) return {};
    // Both codes can mean a conflicting lock; callers see one.
    return {errno == EAGAIN || errno == EACCES ? EBUSY : errno, std::generic_category()};
}

void unlock(int descriptor, std::int64_t offset) {
    set_lock(descriptor, offset, F_UNLCK);
}

std::error_code read_at(int descriptor, std::int64_t offset, char* bytes, std::int64_t count, std::int64_t& done) {
    for (done = 0; done < count;) {
        const ssize_t got = pread(descriptor, bytes + done, static_cast<size_t>(count - done), offset + done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return outcome(-1);
        // Zero bytes mean the end of the file, and `done` keeps the shorter count.
        if (got == 0) break;
        done += got;
    }
    return {};
}

void expect_filling(char* bytes, std::int64_t count) {
#ifdef MADV_HUGEPAGE
    constexpr std::int64_t worth_it = std::int64_t{8} << 20;
    if (count < worth_it) return;
    const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    // Rounded inwards to whole pages, since madvise needs an aligned start: with pages of 4096,
    // 8388608 bytes at 10000 give 12288 to 8396800.
    const std::uintptr_t start = (reinterpret_cast<std::uintptr_t>(bytes) + page - 1) & ~(page - 1);
    const std::uintptr_t end =
        (reinterpret_cast<std::uintptr_t>(bytes) + static_cast<std::uintptr_t>(count)) & ~(page - 1);
    if (start < end) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#else
    (void)bytes;
    (void)count;
#endif
}

std::error_code write_at(int descriptor, std::int64_t offset, const char* bytes, std::int64_t count) {
    for (std::int64_t done = 0; done < count;) {
        const ssize_t put = pwrite(descriptor, bytes + done, static_cast<size_t>(count - done), offset + done);
        if (put < 0 && errno == EINTR) continue;
        // A write of nothing sets no errno and would repeat for ever, so it counts as an error.
        if (put <= 0) return put < 0 ? outcome(-1) : make_error_code(std::errc::io_error);
        done += put;
    }
    return {};
}

std::error_code flush(int descriptor) {
    return outcome(fdatasync(descriptor));
}

std::error_code flush_folder(const std::filesystem::path& folder) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return outcome(descriptor);
    // The error is kept before close, which may change errno.
    const std::error_code error = outcome(fsync(descriptor));
    close(descriptor);
    // Network file systems leave this to their server.
    return error == std::errc::invalid_argument ? std::error_code() : error;
}

std::error_code stamp(const std::filesystem::path::value_type* path, FileStamp& stamp) {
    struct stat status;
    // A path that leads through a plain file gives ENOTDIR, and counts as missing too.
    if (stat(path, &status) != 0) return {errno == ENOTDIR ? ENOENT : errno, std::generic_category()};
    stamp = {status.st_size, nanoseconds(status.st_mtim), nanoseconds(status.st_ctim), status.st_ino,
             S_ISDIR(status.st_mode)};
    return {};
}

}  // namespace kriostor::native

#endif
