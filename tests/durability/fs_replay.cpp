/*
 * Turns a recorded trace into calls and plays them against an in-memory disk that holds two views:
 * what running programs see now, and what would outlast a power cut. ReadTrace parses the lines,
 * and Apply takes the calls one by one in trace order, since later calls refer to descriptors that
 * earlier opens set up. Writes and renames touch only the current view; a sync copies part of it
 * into the durable one. WriteSurvivors, Synced and NameDurable then read the result after any
 * prefix of the trace.
 */
#include "fs_replay.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>

namespace durability {
namespace {

// Two digits make one byte, so "0a1f" gives 0x0a and 0x1f. An empty string gives no bytes, which
// is what ReadTrace passes for calls without data.
std::string FromHex(const std::string& hex) {
    std::string bytes(hex.size() / 2, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(std::stoi(hex.substr(2 * i, 2), nullptr, 16));
    return bytes;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Parent(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }

} // namespace

std::vector<TraceCall> ReadTrace(const std::filesystem::path& file) {
    std::vector<TraceCall> calls;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        TraceCall c;
        words >> c.op;
        std::string hex;
        long long length = 0; // pwrite: the hex data says it again
        if (c.op == "open") words >> c.fd >> c.number >> c.path;
        else if (c.op == "write") words >> c.fd >> c.number >> hex;
        else if (c.op == "pwrite") words >> c.fd >> c.number >> length >> hex;
        else if (c.op == "truncate") words >> c.fd >> c.number;
        else if (c.op == "fsync" || c.op == "fdatasync" || c.op == "close") words >> c.fd;
        else if (c.op == "rename") words >> c.path >> c.to;
        else if (c.op == "unlink" || c.op == "mkdir" || c.op == "remove") words >> c.path;
        else throw std::runtime_error("unknown trace line: " + line);
        c.data = FromHex(hex);
        calls.push_back(std::move(c));
    }
    return calls;
}

DiskModel::DiskModel(const std::filesystem::path& folder) : folder_(folder) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_directory()) folders_.insert(entry.path().string());
        if (!entry.is_regular_file()) continue;
        std::string content = ReadFile(entry.path());
        inodes_.push_back({content, content});
        names_[entry.path().string()] = static_cast<int>(inodes_.size() - 1);
    }
    durable_names_ = names_;
    durable_folders_ = folders_;
}

// Climbs from dir to the traced folder, so for /t/a/b under /t both /t/a/b and /t/a must be
// durable. The length test ends the climb for a path outside the folder, which would otherwise
// stay at the root forever.
bool DiskModel::FolderDurable(const std::string& dir) const {
    for (std::string d = dir; d != folder_.string(); d = Parent(d))
        if (d.size() <= folder_.string().size() || !durable_folders_.contains(d)) return false;
    return true;
}

DiskModel::Inode& DiskModel::InodeOf(int fd) { return inodes_.at(static_cast<std::size_t>(open_.at(fd).inode)); }

void DiskModel::Write(int fd, std::size_t at, const std::string& data) {
    Inode& inode = InodeOf(fd);
    // Writing past the end leaves a gap of zeros: 2 bytes at offset 5 of a 3-byte file make it 7
    // bytes long, with zeros at 3 and 4.
    if (inode.content.size() < at + data.size()) inode.content.resize(at + data.size(), '\0');
    inode.content.replace(at, data.size(), data);
}

void DiskModel::Apply(const TraceCall& c) {
    if (c.op == "open") {
        Open o;
        o.path = c.path;
        o.append = (c.number & O_APPEND) != 0;
        // The inode stays -1 for a folder, which is how a later sync knows to save names instead
        // of bytes.
        if (std::filesystem::path(c.path) == folder_ || folders_.contains(c.path) || (c.number & O_DIRECTORY)) {
            open_[c.fd] = o;
            return;
        }
        auto named = names_.find(c.path);
        if (named == names_.end()) {
            // Inodes are never removed from the vector, so the indexes held by both name maps and
            // by open descriptors stay valid after a rename or unlink.
            inodes_.push_back({});
            named = names_.emplace(c.path, static_cast<int>(inodes_.size() - 1)).first;
        }
        o.inode = named->second;
        // Truncation empties only the current content; the bytes last synced survive until the
        // next sync of this file.
        if (c.number & O_TRUNC) inodes_[static_cast<std::size_t>(o.inode)].content.clear();
        open_[c.fd] = o;
    } else if (c.op == "write") {
        Open& o = open_.at(c.fd);
        // An appending descriptor writes at the current end, wherever its own offset stands.
        std::size_t at = o.append ? InodeOf(c.fd).content.size() : o.offset;
        Write(c.fd, at, c.data);
        o.offset = at + c.data.size();
    } else if (c.op == "pwrite") {
        Write(c.fd, static_cast<std::size_t>(c.number), c.data);
    } else if (c.op == "truncate") {
        InodeOf(c.fd).content.resize(static_cast<std::size_t>(c.number), '\0');
    } else if (c.op == "fsync" || c.op == "fdatasync") {
        const Open& o = open_.at(c.fd);
        if (o.inode >= 0) {
            Inode& inode = InodeOf(c.fd);
            // Syncing a file saves its bytes but not its name, which needs a sync of its folder.
            inode.synced = inode.content;
            return;
        }
        // A folder: its names as they stand now reach the disk.
        for (auto it = durable_names_.begin(); it != durable_names_.end();)
            it = Parent(it->first) == o.path ? durable_names_.erase(it) : std::next(it);
        // The old entries were erased first so that names removed or renamed away disappear too.
        // Only direct children are covered; deeper folders need their own sync.
        for (const auto& [name, inode] : names_)
            if (Parent(name) == o.path) durable_names_[name] = inode;
        std::erase_if(durable_folders_, [&](const std::string& d) { return Parent(d) == o.path; });
        for (const std::string& d : folders_)
            if (Parent(d) == o.path) durable_folders_.insert(d);
    } else if (c.op == "close") {
        open_.erase(c.fd);
    } else if (c.op == "rename") {
        auto from = names_.find(c.path);
        if (from == names_.end()) return; // a folder: none of ours renames one
        int inode = from->second;
        names_.erase(from);
        // If the target existed, its durable name still points to the old inode until the folder
        // is synced, so a power cut before that brings back the old file.
        names_[c.to] = inode;
    } else if (c.op == "unlink") {
        names_.erase(c.path);
    } else if (c.op == "remove") {
        names_.erase(c.path);
        folders_.erase(c.path);
    } else if (c.op == "mkdir") {
        folders_.insert(c.path);
    }
}

void DiskModel::WriteSurvivors(const std::filesystem::path& into) const {
    const auto relative = [&](const std::string& path) { return into / std::filesystem::path(path).lexically_relative(folder_); };
    // Folders come first because opening an output file does not create them.
    for (const std::string& d : durable_folders_)
        if (FolderDurable(d)) std::filesystem::create_directories(relative(d));
    for (const auto& [name, inode] : durable_names_) {
        if (Parent(name) != folder_.string() && !FolderDurable(Parent(name))) continue;
        const Inode& i = inodes_.at(static_cast<std::size_t>(inode));
        std::ofstream out(relative(name), std::ios::binary);
        if (i.synced) out << *i.synced;
    }
}

bool DiskModel::Synced(const std::string& path) const {
    auto it = names_.find(path);
    if (it == names_.end()) return false;
    const Inode& i = inodes_.at(static_cast<std::size_t>(it->second));
    // Compares bytes, so rewriting identical data still counts as synced, while an empty file that
    // was never synced does not.
    return i.synced && *i.synced == i.content;
}

bool DiskModel::NameDurable(const std::string& path) const {
    auto now = names_.find(path);
    auto durable = durable_names_.find(path);
    // A name that is gone now is durable only if the disk has dropped it as well.
    if (now == names_.end()) return durable == durable_names_.end();
    const std::string folder = Parent(path);
    // The inodes must match too: after a rename over an existing file, both views hold the name
    // but mean different files.
    return durable != durable_names_.end() && durable->second == now->second &&
           (folder == folder_.string() || FolderDurable(folder));
}

} // namespace durability
