#include "platform/device/file_io.h"

#include <optional>

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace device {

namespace {

std::string errno_message(int error) { return std::error_code(error, std::generic_category()).message(); }

FileResult failure(const std::string& what, const std::filesystem::path& path, int error) {
    return {false, what + " " + path.string() + ": " + errno_message(error)};
}

WriteStepHook write_step_hook = nullptr;

void step(const char* name) {
    if (write_step_hook) write_step_hook(name);
}

bool write_all(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Anything but "no such file" counts as taken, so a name we cannot inspect is skipped.
// 0 when nothing is at `path`, EEXIST when something is, else why it cannot be told (a
// name too long, a folder that cannot be searched).
int name_state(const std::filesystem::path& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0) return EEXIST;
    return errno == ENOENT ? 0 : errno;
}

// Bounds the search when every name reads as taken (an unreadable directory).
constexpr int kMaxAsideNames = 1000;

} // namespace

FileResult sync_directory(const std::filesystem::path& dir) {
    const std::filesystem::path target = dir.empty() ? std::filesystem::path(".") : dir;
    int fd = ::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return failure("cannot open directory", target, errno);
    FileResult result;
    if (::fsync(fd) != 0) result = failure("cannot flush directory", target, errno);
    ::close(fd);
    return result;
}

FileResult create_directories_durable(const std::filesystem::path& dir) {
    if (dir.empty()) return {};
    struct stat st;
    if (::stat(dir.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return {};
        return failure("cannot create directory", dir, ENOTDIR);
    }
    const std::filesystem::path parent = dir.parent_path();
    if (parent != dir) {
        FileResult made = create_directories_durable(parent);
        if (!made) return made;
    }
    if (::mkdir(dir.c_str(), 0755) != 0) {
        if (errno == EEXIST) return {}; // made by someone else meanwhile, who syncs it
        return failure("cannot create directory", dir, errno);
    }
    // The new folder's name lives in its parent: a bake finished in it is lost in a power
    // cut until the parent is synced too.
    return sync_directory(parent.empty() ? std::filesystem::path(".") : parent);
}

FileRead read_file(const std::filesystem::path& path, std::size_t max_bytes) {
    FileRead result;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable;
        result.message = errno_message(errno);
        return result;
    }
    const auto too_large = [&] {
        result.status = ReadStatus::Unreadable;
        result.message = "larger than " + std::to_string(max_bytes) + " bytes";
        result.content.clear();
        ::close(fd);
        return result;
    };
    struct stat st;
    if (::fstat(fd, &st) == 0 && st.st_size > 0 && static_cast<std::uintmax_t>(st.st_size) > max_bytes)
        return too_large();
    char buffer[8192];
    for (;;) {
        if (result.content.size() > max_bytes) return too_large(); // it grew while we read
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.status = ReadStatus::Unreadable;
            result.message = errno_message(errno);
            result.content.clear();
            ::close(fd);
            return result;
        }
        if (n == 0) break;
        result.content.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    result.status = ReadStatus::Ok;
    return result;
}

void set_write_step_hook(WriteStepHook hook) { write_step_hook = hook; }

FileResult write_file_atomic(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";

    step("create");
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failure("cannot create", temporary, errno);
    step("write");
    if (!write_all(fd, text)) {
        FileResult f = failure("cannot write", temporary, errno);
        ::close(fd);
        ::unlink(temporary.c_str());
        return f;
    }
    step("flush");
    if (::fsync(fd) != 0) {
        FileResult f = failure("cannot flush", temporary, errno);
        ::close(fd);
        ::unlink(temporary.c_str());
        return f;
    }
    step("close");
    if (::close(fd) != 0) {
        FileResult f = failure("cannot close", temporary, errno);
        ::unlink(temporary.c_str());
        return f;
    }
    step("rename");
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        FileResult f = failure("cannot replace", path, errno);
        ::unlink(temporary.c_str());
        return f;
    }
    step("flush directory");
    return sync_directory(path.parent_path());
}

namespace {

// The first of "<path><suffix>", "<path><suffix>-2", ... that names nothing yet; else
// the failure, with the system's reason when a name could not even be looked at.
std::optional<std::filesystem::path> free_aside_name(const std::filesystem::path& path,
                                                     const std::string& suffix, MovedAside& failure) {
    for (int n = 1; n <= kMaxAsideNames; ++n) {
        std::filesystem::path candidate = path;
        candidate += suffix;
        if (n > 1) candidate += "-" + std::to_string(n);
        const int state = name_state(candidate);
        if (state == 0) return candidate;
        if (state != EEXIST) {
            failure.ok = false;
            failure.message = "cannot use " + candidate.string() + ": " + errno_message(state);
            return std::nullopt;
        }
    }
    failure.ok = false;
    failure.message = "no free name for " + path.string() + suffix;
    return std::nullopt;
}

} // namespace

MovedAside move_aside(const std::filesystem::path& path, const std::string& suffix) {
    MovedAside result;
    auto candidate = free_aside_name(path, suffix, result);
    if (!candidate) return result;
    if (::rename(path.c_str(), candidate->c_str()) != 0) {
        result.ok = false;
        result.message = "cannot rename " + path.string() + " to " + candidate->string() + ": " +
                         errno_message(errno);
        return result;
    }
    result.moved_to = *candidate;
    // The rename has happened either way; a failed directory flush only makes it less
    // durable, and the caller's next atomic write flushes the same directory again.
    sync_directory(path.parent_path());
    return result;
}

MovedAside copy_aside(const std::filesystem::path& path, const std::string& content,
                      const std::string& suffix) {
    MovedAside result;
    auto candidate = free_aside_name(path, suffix, result);
    if (!candidate) return result;
    FileResult written = write_file_atomic(*candidate, content);
    if (!written) {
        result.ok = false;
        result.message = written.message;
        return result;
    }
    result.moved_to = *candidate;
    return result;
}

FileResult remove_if_exists(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) == 0) return sync_directory(path.parent_path());
    if (errno == ENOENT) return {};
    return failure("cannot remove", path, errno);
}

} // namespace device
