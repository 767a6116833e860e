#include "platform/nav/mesh_cache.h"

#include <cstdio>
#include <string>

#include "platform/device/data_directory.h"
#include "platform/device/file_io.h"
#include "platform/engine/log.h"

namespace nav {

std::filesystem::path cache_path(std::uint64_t key) {
    char name[32];
    // Zero-padded, so key 0x2a becomes 000000000000002a.bin: 20 characters and the terminator,
    // which fit in 32 bytes.
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(key));
    return device::data_directory() / "navcache" / name;
}

std::optional<BakedMesh> load_cached_mesh(std::uint64_t key) {
    std::filesystem::path path = cache_path(key);
    // Far above what a scene's bake takes; a larger file is not one of ours.
    constexpr std::size_t kMaxCacheBytes = std::size_t{256} << 20;
    device::FileRead read = device::read_file(path, kMaxCacheBytes);
    // No file just means this key was not stored yet, so it is not logged.
    if (read.status == device::ReadStatus::Missing) return std::nullopt;
    if (!read.ok()) {
        engine::log_warning("nav: cannot read cached mesh " + path.string() + ": " + read.message +
                            "; baking again");
        return std::nullopt;
    }
    std::string error;
    std::optional<BakedMesh> mesh = parse(read.content, key, error);
    if (!mesh)
        engine::log_warning("nav: cached mesh " + path.string() + " is broken (" + error +
                            "); baking again");
    return mesh;
}

bool store_cached_mesh(std::uint64_t key, const BakedMesh& mesh) {
    std::filesystem::path path = cache_path(key);
    // The folder's own name must be on the disk too, or a power cut loses the whole bake.
    if (device::FileResult made = device::create_directories_durable(path.parent_path()); !made) {
        engine::log_warning("nav: cannot create " + path.parent_path().string() + ": " + made.message);
        return false;
    }
    device::FileResult written = device::write_file_atomic(path, serialize(mesh, key));
    if (!written) engine::log_warning("nav: cannot write cached mesh " + path.string() + ": " + written.message);
    return written.ok;
}

} // namespace nav
