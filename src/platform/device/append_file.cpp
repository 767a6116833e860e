/*
 * Writes text through a POSIX descriptor kept in fd_, where -1 means no file is open. Opening
 * closes the previous file first, and closing flushes the data before it gives up the descriptor.
 * path_ is kept to name the file in failure messages.
 */
#include "platform/device/append_file.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace device {
namespace {

FileResult failure(const std::string& what, const std::filesystem::path& path, int error) {
    return {false, what + " " + path.string() + ": " + std::error_code(error, std::generic_category()).message()};
}

} // namespace

FileResult AppendFile::open(const std::filesystem::path& path) {
    close();
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) return failure("cannot create", path, errno);
    path_ = path;
    return sync_directory(path.parent_path());
}

FileResult AppendFile::append(std::string_view text) {
    if (fd_ < 0) return {false, "no file is open"};
    while (!text.empty()) {
        const ssize_t n = ::write(fd_, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return failure("cannot write", path_, errno);
        }
        // write may take only part of the text; the loop goes on with the rest.
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

FileResult AppendFile::close() {
    if (fd_ < 0) return {};
    FileResult result;
    if (::fdatasync(fd_) != 0) result = failure("cannot flush", path_, errno);
    // The first failure is the one returned, and the descriptor is given up either way.
    if (::close(fd_) != 0 && result) result = failure("cannot close", path_, errno);
    fd_ = -1;
    return result;
}

} // namespace device
