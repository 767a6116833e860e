#pragma once
// Baked meshes on disk: data_directory()/navcache/<key as 16 hex digits>.bin.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/nav/baked_mesh.h"

namespace nav {

std::filesystem::path cache_path(std::uint64_t key);

// nullopt when there is no file; a file that cannot be read or parsed is logged (it is
// rebuilt by the caller and overwritten) and also reads nullopt.
std::optional<BakedMesh> load_cached_mesh(std::uint64_t key);

// True when the file now holds `mesh`. Failures are logged; the mesh is still usable, the
// next load just bakes again.
bool store_cached_mesh(std::uint64_t key, const BakedMesh& mesh);

} // namespace nav
