#pragma once
// A baked navigation mesh as plain bytes: the tile grid and each tile's Detour data. This
// is what the cache file holds and what the runtime mesh is built from.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nav {

// Bumped whenever the bake or the file layout changes, so old cache files miss.
inline constexpr std::int32_t kBakedMeshVersion = 1;

struct BakedTile {
    int x = 0, y = 0;                // tile column (along x) and row (along z)
    std::vector<unsigned char> data; // Detour tile data
};

struct BakedMesh {
    float origin[3] = {0, 0, 0}; // world position of tile (0, 0)'s lower corner
    float tile_width = 0.0f;     // (m) along x and z
    int max_tiles = 0;
    int max_polys_per_tile = 0;
    std::vector<BakedTile> tiles;

    bool empty() const { return tiles.empty(); }
};

// Binary layout: magic "ICNV", version, key, grid values, each tile with its size, and a
// checksum of all that.
std::string serialize(const BakedMesh& mesh, std::uint64_t key);
// The mesh, or nullopt with `error` set when the bytes are not a whole file of this
// version for this key.
std::optional<BakedMesh> parse(std::string_view bytes, std::uint64_t key, std::string& error);

} // namespace nav
