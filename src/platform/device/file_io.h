#pragma once
// Whole-file reads and crash-safe replacement of small files (the save file and its
// backup). Failures come back as values carrying the operating system's message.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace device {

enum class ReadStatus {
    Ok,
    Missing,    // nothing at the path
    Unreadable, // something is there but could not be read (permissions, a directory, I/O)
};

struct FileRead {
    ReadStatus status = ReadStatus::Missing;
    std::string content; // the whole file when status is Ok
    std::string message; // the system's reason otherwise
    bool ok() const { return status == ReadStatus::Ok; }
};

struct FileResult {
    bool ok = true;
    std::string message; // the system's reason when !ok
    explicit operator bool() const { return ok; }
};

// Where move_aside put the file.
struct MovedAside {
    bool ok = true;
    std::filesystem::path moved_to;
    std::string message;
    explicit operator bool() const { return ok; }
};

// A file longer than `max_bytes` is Unreadable ("larger than N bytes") and is not read:
// callers that know how large their files get say so, so that a huge file costs nothing.
FileRead read_file(const std::filesystem::path& path, std::size_t max_bytes = SIZE_MAX);

// Writes `text` to "<path>.tmp" in the same directory, flushes it to disk, renames it over
// `path` and flushes the directory. At every instant `path` holds either the old or the
// new content, whole. One writer per path: the temporary name is fixed so that a write
// cut short by a crash leaves no litter beyond that one file, reused by the next write.
FileResult write_file_atomic(const std::filesystem::path& path, const std::string& text);

// Crash tests: called before each step of write_file_atomic ("create", "write", "flush",
// "close", "rename", "flush directory"), so a test process can die exactly there instead
// of at a moment picked by the clock. nullptr (the default) calls nothing.
using WriteStepHook = void (*)(const char* step);
void set_write_step_hook(WriteStepHook hook);

// Renames `path` to the first free name of "<path><suffix>", "<path><suffix>-2", ...
// so an earlier file kept aside is never overwritten.
MovedAside move_aside(const std::filesystem::path& path, const std::string& suffix);

// Writes `content` atomically to the first free name of "<path><suffix>", "-2", ...,
// leaving `path` itself untouched: the original stays in place until its replacement is
// whole, and the copy keeps what it held.
MovedAside copy_aside(const std::filesystem::path& path, const std::string& content,
                      const std::string& suffix);

// Makes the names in `dir` durable (a new file, a rename, a removal): without it a new entry
// may be lost on power failure even though the file's data reached the disk.
FileResult sync_directory(const std::filesystem::path& dir);

// Creates `dir` and the folders above it that are missing, each one's name synced into its
// parent before the next is made. An existing folder is success.
FileResult create_directories_durable(const std::filesystem::path& dir);

// Removes the file if it exists; a missing file is success.
FileResult remove_if_exists(const std::filesystem::path& path);

} // namespace device
