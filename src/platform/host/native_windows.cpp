/*
 * Carries byte locks, positioned reads and writes, flushing and file stamps over to Win32.
 * Descriptors of the C runtime become handles on each call, and 64-bit offsets travel in an
 * OVERLAPPED. Failures are built from GetLastError, which has to be read before another API call
 * can replace it; `unlock` alone reports none. Nothing is kept between calls.
 */
#ifdef _WIN32

#include <algorithm>
#include <io.h>
#include <windows.h>

#include "platform/host/native.h"

namespace kriostor::native {
namespace {

// The handle still belongs to the descriptor, so it must not go to CloseHandle.
HANDLE handle_of(int descriptor) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
}

// The cases listed become generic codes, equal to their std::errc values; the rest keep the
// Windows number in the system category.
std::error_code last_error() {
    switch (const DWORD code = GetLastError()) {
        case ERROR_LOCK_VIOLATION: return make_error_code(std::errc::device_or_resource_busy);
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND: return make_error_code(std::errc::no_such_file_or_directory);
        default: return {static_cast<int>(code), std::system_category()};
    }
}

// Split into halves: 0x1'0000'0005 gives Offset 5 and OffsetHigh 1.
OVERLAPPED position(std::int64_t offset) {
    OVERLAPPED place{};
    place.Offset = static_cast<DWORD>(offset);
    place.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return place;
}

// `high` is widened before the shift, which 32 bits could not hold: 1 and 2 give 4'294'967'298.
std::int64_t joined(DWORD high, DWORD low) {
    return static_cast<std::int64_t>(std::uint64_t{high} << 32 | low);
}

// A FILETIME counts steps of 100 ns from 1601, so one tick past the start of 1970 gives 100.
std::int64_t nanoseconds(FILETIME time) {
    constexpr std::int64_t ticks_before_1970 = 116'444'736'000'000'000;
    return (joined(time.dwHighDateTime, time.dwLowDateTime) - ticks_before_1970) * 100;
}

}  // namespace

// Locks the single byte at `offset` without waiting: if another holder conflicts, the result is
// device_or_resource_busy. `unlock` needs the same offset.
std::error_code lock(int descriptor, std::int64_t offset, LockKind kind) {
    OVERLAPPED place = position(offset);
    const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (kind == LockKind::exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    return LockFileEx(handle_of(descriptor), flags, 0, 1, 0, &place) ? std::error_code() : last_error();
}

void unlock(int descriptor, std::int64_t offset) {
    OVERLAPPED place = position(offset);
    UnlockFileEx(handle_of(descriptor), 0, 1, 0, &place);
}

std::error_code read_at(int descriptor, std::int64_t offset, char* bytes, std::int64_t count, std::int64_t& done) {
    // `done` is right on failure too, counting what was read before it.
    for (done = 0; done < count;) {
        OVERLAPPED place = position(offset + done);
        DWORD got = 0;
        // One call takes a 32-bit count, so 3 GiB are read in three rounds.
        const DWORD wanted = static_cast<DWORD>(std::min<std::int64_t>(count - done, 1 << 30));
        if (!ReadFile(handle_of(descriptor), bytes + done, wanted, &got, &place)) {
            // The file's end is no error: the caller sees it as `done` below `count`.
            if (GetLastError() == ERROR_HANDLE_EOF) break;
            return last_error();
        }
        if (got == 0) break;
        done += got;
    }
    return {};
}

void expect_filling(char*, std::int64_t) {}

std::error_code write_at(int descriptor, std::int64_t offset, const char* bytes, std::int64_t count) {
    for (std::int64_t done = 0; done < count;) {
        OVERLAPPED place = position(offset + done);
        DWORD put = 0;
        const DWORD wanted = static_cast<DWORD>(std::min<std::int64_t>(count - done, 1 << 30));
        if (!WriteFile(handle_of(descriptor), bytes + done, wanted, &put, &place)) return last_error();
        // Without progress the loop would never end.
        if (put == 0) return make_error_code(std::errc::io_error);
        done += put;
    }
    return {};
}

// FlushFileBuffers requires a descriptor open for writing.
std::error_code flush(int descriptor) {
    return FlushFileBuffers(handle_of(descriptor)) ? std::error_code() : last_error();
}

std::error_code flush_folder(const std::filesystem::path&) {
    return {};  // NTFS journals its folders itself
}

std::error_code stamp(const std::filesystem::path::value_type* path, FileStamp& stamp) {
    // Access 0 suffices for reading attributes, and the backup flag is what lets a folder be
    // opened.
    const HANDLE file = CreateFileW(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return last_error();
    BY_HANDLE_FILE_INFORMATION facts{};
    // Taken before CloseHandle, which may change the last error.
    const std::error_code error = GetFileInformationByHandle(file, &facts) ? std::error_code() : last_error();
    CloseHandle(file);
    if (error) return error;
    stamp = {joined(facts.nFileSizeHigh, facts.nFileSizeLow), nanoseconds(facts.ftLastWriteTime),
             nanoseconds(facts.ftCreationTime),
             static_cast<std::uint64_t>(joined(facts.nFileIndexHigh, facts.nFileIndexLow)),
             (facts.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0};
    return {};
}

}  // namespace kriostor::native

#endif
