/*
 * Parses a recorded trace into calls and replays them on an in-memory disk. Names map to indexes
 * into inodes_, and both sides exist twice: the current content and names, and the synced content
 * and names. Writes and renames change the current side, while syncing a file or a folder copies
 * its part to the durable side. A power cut can thus be simulated after any call, provided the
 * calls are applied in trace order.
 */
#include "fs_replay.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>

namespace durability {
namespace {

std::string FromHex(const std::string& hex) {
    std::string bytes(hex.size() / 2, '\0');
    // Two digits make one byte: "4a6f" has length 4 and gives the bytes 0x4a and 0x6f.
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
        // Words are split at whitespace, so paths in the trace must contain none.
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
        else if (c.op == "unlink" || c.op == "mkdir") words >> c.path;
        else throw std::runtime_error("unknown trace line: " + line);
        // For calls without data, hex is still empty and so is the result.
        c.data = FromHex(hex);
        calls.push_back(std::move(c));
    }
    return calls;
}

// Names are keyed by the path as spelled here, so the trace must spell the folder the same way for
// its paths to match.
DiskModel::DiskModel(const std::filesystem::path& folder) : folder_(folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::string content = ReadFile(entry.path());
        inodes_.push_back({content, content});
        names_[entry.path().string()] = static_cast<int>(inodes_.size() - 1);
    }
    durable_names_ = names_;
}

// Throws std::out_of_range for a descriptor that is not open, and also for a folder, whose inode
// of -1 becomes a huge index.
DiskModel::Inode& DiskModel::InodeOf(int fd) { return inodes_.at(static_cast<std::size_t>(open_.at(fd).inode)); }

void DiskModel::Write(int fd, std::size_t at, const std::string& data) {
    Inode& inode = InodeOf(fd);
    // Writing past the end fills the gap with zeros: 2 bytes at offset 5 of a 3-byte file give
    // size 7, with bytes 3 and 4 zero.
    if (inode.content.size() < at + data.size()) inode.content.resize(at + data.size(), '\0');
    inode.content.replace(at, data.size(), data);
}

void DiskModel::Apply(const TraceCall& c) {
    if (c.op == "open") {
        Open o;
        o.path = c.path;
        o.append = (c.number & O_APPEND) != 0;
        if (std::filesystem::path(c.path) == folder_ || (c.number & O_DIRECTORY)) {
            open_[c.fd] = o;
            return;
        }
        auto named = names_.find(c.path);
        if (named == names_.end()) {
            // A new file enters names_ only; its name becomes durable when the folder is synced.
            inodes_.push_back({});
            named = names_.emplace(c.path, static_cast<int>(inodes_.size() - 1)).first;
        }
        o.inode = named->second;
        // Only the current content is cleared; the synced bytes would still survive a power cut.
        if (c.number & O_TRUNC) inodes_[static_cast<std::size_t>(o.inode)].content.clear();
        open_[c.fd] = o;
    } else if (c.op == "write") {
        Open& o = open_.at(c.fd);
        // Appending ignores the stored offset and starts at the current end, as O_APPEND does.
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
            inode.synced = inode.content;
            return;
        }
        // A folder: its names as they stand now reach the disk.
        for (auto it = durable_names_.begin(); it != durable_names_.end();)
            it = Parent(it->first) == o.path ? durable_names_.erase(it) : std::next(it);
        // Copying after the erase above makes removed and renamed-away names vanish from the
        // durable side too.
        for (const auto& [name, inode] : names_)
            if (Parent(name) == o.path) durable_names_[name] = inode;
    } else if (c.op == "close") {
        open_.erase(c.fd);
    } else if (c.op == "rename") {
        auto from = names_.find(c.path);
        if (from == names_.end()) return; // a folder
        int inode = from->second;
        names_.erase(from);
        // A file replaced by the rename keeps its entry in inodes_, so until the folder is synced
        // durable_names_ still leads to the old content.
        names_[c.to] = inode;
    } else if (c.op == "unlink") {
        // Only the name goes. inodes_ never shrinks, which keeps the indexes held by
        // durable_names_ and open descriptors valid.
        names_.erase(c.path);
    }
}

void DiskModel::WriteSurvivors(const std::filesystem::path& into) const {
    for (const auto& [name, inode] : durable_names_) {
        if (Parent(name) != folder_.string()) continue;
        const Inode& i = inodes_.at(static_cast<std::size_t>(inode));
        std::ofstream out(into / std::filesystem::path(name).filename(), std::ios::binary);
        // A durable name whose bytes were never synced leaves an empty file.
        if (i.synced) out << *i.synced;
    }
}

bool DiskModel::Synced(const std::string& path) const {
    auto it = names_.find(path);
    if (it == names_.end()) return false;
    const Inode& i = inodes_.at(static_cast<std::size_t>(it->second));
    return i.synced && *i.synced == i.content;
}

bool DiskModel::NameDurable(const std::string& path) const {
    auto now = names_.find(path);
    auto durable = durable_names_.find(path);
    // A missing name counts as durable only once its removal is, too.
    if (now == names_.end()) return durable == durable_names_.end();
    // Comparing indexes catches a replaced file: the name exists on both sides but leads to
    // different inodes until the folder is synced.
    return durable != durable_names_.end() && durable->second == now->second;
}

} // namespace durability
