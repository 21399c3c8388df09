#pragma once

// What Qt does not offer, or not in the same way on both systems. Free of Qt, so that each side compiles alone.

#include <cstdint>
#include <filesystem>
#include <system_error>

namespace kriostor {

enum class LockKind { shared, exclusive };

/// Enough of a file's state to notice that it was written or replaced.
struct FileStamp {
    std::int64_t size = 0;
    std::int64_t modified_ns = 0;  ///< since 1970
    std::int64_t touched_ns = 0;   ///< moves even when a copy keeps the modification time
    std::uint64_t identity = 0;    ///< differs once another file takes the name
    bool is_folder = false;

    bool operator==(const FileStamp&) const = default;
};

namespace native {

/// Locks one byte without waiting. The lock belongs to the open file, not to the process, and ends with it.
/// Another holder gives errc::device_or_resource_busy.
std::error_code lock(int descriptor, std::int64_t offset, LockKind kind);
void unlock(int descriptor, std::int64_t offset);

/// Reads or writes at an offset in one call, whatever the file's position: over a network share every call is a round
/// trip. A read stops short only at the end of the file; `done` says how far it got.
std::error_code read_at(int descriptor, std::int64_t offset, char* bytes, std::int64_t count, std::int64_t& done);
std::error_code write_at(int descriptor, std::int64_t offset, const char* bytes, std::int64_t count);
/// Asks for large pages under fresh memory that a read is about to fill: faulting in a whole table four kilobytes at
/// a time costs as much as copying it. Only a hint, where the system takes one.
void expect_filling(char* bytes, std::int64_t count);

std::error_code flush(int descriptor);
std::error_code flush_folder(const std::filesystem::path& folder);

/// A missing file gives errc::no_such_file_or_directory. It takes the native spelling, for a path object would be
/// taken apart first, at each of the many looks.
std::error_code stamp(const std::filesystem::path::value_type* path, FileStamp& stamp);

}  // namespace native
}  // namespace kriostor
