#pragma once
// Replays a trace of file-system calls (fs_trace.c) against a model of what a disk keeps
// through a power cut: a file's bytes count only once it was synced, and a name in a folder
// (a new file or folder, a rename, a removal) only once the folder was synced. A file in a
// folder whose own name did not reach the disk is lost with it. Files and folders that
// existed before the traced run count as on the disk.

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace durability {

struct TraceCall {
    std::string op;       // open, write, pwrite, truncate, fsync, fdatasync, close, rename, unlink, mkdir, remove
    int fd = -1;
    long long number = 0; // open: flags; pwrite: offset; truncate: length
    std::string path;     // open, unlink, mkdir: the path; rename: from
    std::string to;       // rename
    std::string data;     // write, pwrite
};

std::vector<TraceCall> ReadTrace(const std::filesystem::path& file);

class DiskModel {
public:
    // `folder` as it is before the traced run: every file and folder in it is on the disk.
    explicit DiskModel(const std::filesystem::path& folder);

    void Apply(const TraceCall& call);

    // What a power cut right now leaves, written into `into` (an empty folder).
    void WriteSurvivors(const std::filesystem::path& into) const;

    // Whether `path` names a file whose bytes are all synced (false when nothing is there).
    bool Synced(const std::string& path) const;
    // Whether the name `path` stands in its folder as it does now, on the disk, and so do
    // the names of the folders it is in.
    bool NameDurable(const std::string& path) const;

private:
    struct Inode {
        std::string content;
        std::optional<std::string> synced; // none: never synced (an empty file on the disk)
    };
    struct Open {
        int inode = -1; // -1: a folder
        std::string path;
        std::size_t offset = 0;
        bool append = false;
    };
    Inode& InodeOf(int fd);
    void Write(int fd, std::size_t at, const std::string& data);
    // Whether every folder from `dir` up to the traced one stands on the disk.
    bool FolderDurable(const std::string& dir) const;

    std::filesystem::path folder_;
    std::vector<Inode> inodes_;
    std::map<std::string, int> names_;         // now
    std::map<std::string, int> durable_names_; // on the disk
    std::set<std::string> folders_;            // below the traced one, now
    std::set<std::string> durable_folders_;    // below the traced one, on the disk
    std::map<int, Open> open_;
};

} // namespace durability
