#pragma once
// A file written line by line as a run goes on (the run's log). Each append reaches the
// operating system at once, so a crash of the process keeps everything before it; the data
// is synced to the disk when the file is closed, and its name when it is created, so that a
// power cut after a finished run keeps the whole file.

#include <filesystem>
#include <string_view>

#include "platform/device/file_io.h"

namespace device {

class AppendFile {
public:
    AppendFile() = default;
    ~AppendFile() { close(); }
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    // Creates `path` (emptying a file that is there) and syncs its folder. Closes any file
    // open before.
    FileResult open(const std::filesystem::path& path);
    bool is_open() const { return fd_ >= 0; }

    // Writes `text` at the end. A failure is returned once and the file stays open: a disk
    // that fills up must not stop the game.
    FileResult append(std::string_view text);

    // Syncs the data and closes; closing a file that is not open is success.
    FileResult close();

private:
    int fd_ = -1;
    std::filesystem::path path_;
};

} // namespace device
