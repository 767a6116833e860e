/*
 * Turns a baked mesh into one byte string and back. serialize() writes the fields in a fixed order
 * and ends with a hash of all it wrote; parse() takes that hash off the end, then walks the rest
 * in the same order and stops at the first check that fails. The two must change together, along
 * with kBakedMeshVersion, or existing files would be read with the wrong layout.
 */
#include "platform/nav/baked_mesh.h"

#include <cmath>
#include <cstring>

#include "platform/nav/bake_key.h"

namespace nav {

namespace {

constexpr char kMagic[4] = {'I', 'C', 'N', 'V'};
constexpr std::uint32_t kMaxTileBytes = 64u << 20;
// What a bake can produce: Detour packs the tile and polygon indices of a polygon
// reference in 22 bits, and the baker uses at most 14 of them for tiles. A file that
// claims more is not ours, and believing it would allocate for that many tiles.
constexpr std::int32_t kMaxTiles = 1 << 14;
constexpr std::int64_t kMaxTilesTimesPolys = 1 << 22;
// A tile's position, size and at least one byte of data.
constexpr std::size_t kMinTileBytes = 3 * sizeof(std::int32_t) + 1;

// Copies the value's bytes as they lie in memory, so the file uses the machine's own byte order,
// and T must be a plain type without pointers.
template <class T>
void put(std::string& out, const T& v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    template <class T>
    bool get(T& v) {
        if (bytes_.size() - at_ < sizeof v) return false;
        std::memcpy(&v, bytes_.data() + at_, sizeof v);
        at_ += sizeof v;
        return true;
    }
    bool get_bytes(std::vector<unsigned char>& out, std::size_t n) {
        // at_ never passes the size, so the subtraction cannot wrap, whereas adding a huge n to
        // at_ could.
        if (bytes_.size() - at_ < n) return false;
        out.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                   bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + n));
        at_ += n;
        return true;
    }
    bool at_end() const { return at_ == bytes_.size(); }
    std::size_t left() const { return bytes_.size() - at_; }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

// Guards the tile bytes: Detour trusts them, so damage must be caught before it sees them.
std::uint64_t checksum(std::string_view bytes) {
    Fnv1a64 h;
    h.add(bytes.data(), bytes.size());
    return h.value();
}

} // namespace

std::string serialize(const BakedMesh& mesh, std::uint64_t key) {
    std::string out;
    out.append(kMagic, sizeof kMagic);
    put(out, kBakedMeshVersion);
    put(out, key);
    for (float f : mesh.origin) put(out, f);
    put(out, mesh.tile_width);
    put(out, static_cast<std::int32_t>(mesh.max_tiles));
    put(out, static_cast<std::int32_t>(mesh.max_polys_per_tile));
    put(out, static_cast<std::uint32_t>(mesh.tiles.size()));
    for (const BakedTile& t : mesh.tiles) {
        put(out, static_cast<std::int32_t>(t.x));
        put(out, static_cast<std::int32_t>(t.y));
        put(out, static_cast<std::uint32_t>(t.data.size()));
        out.append(reinterpret_cast<const char*>(t.data.data()), t.data.size());
    }
    // The sum is computed before put() appends it, so it covers everything from the magic to the
    // last tile but not itself.
    put(out, checksum(out));
    return out;
}

std::optional<BakedMesh> parse(std::string_view bytes, std::uint64_t key, std::string& error) {
    std::uint64_t sum = 0;
    // Guarantees that the sum can be cut off the end and that four bytes for the magic remain.
    if (bytes.size() < sizeof kMagic + sizeof sum) {
        error = "file too short";
        return std::nullopt;
    }
    std::memcpy(&sum, bytes.data() + bytes.size() - sizeof sum, sizeof sum);
    bytes.remove_suffix(sizeof sum);
    Reader r(bytes);
    char magic[4];
    std::int32_t version = 0;
    std::uint64_t file_key = 0;
    if (!r.get(magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) {
        error = "not a navigation mesh file";
        return std::nullopt;
    }
    if (!r.get(version) || version != kBakedMeshVersion) {
        error = "format version " + std::to_string(version) + ", expected " +
                std::to_string(kBakedMeshVersion);
        return std::nullopt;
    }
    if (!r.get(file_key) || file_key != key) {
        error = "key does not match its name";
        return std::nullopt;
    }
    // Checked after magic, version and key, so a foreign or outdated file gets its own message
    // instead of a checksum one.
    if (checksum(bytes) != sum) {
        error = "checksum mismatch";
        return std::nullopt;
    }
    BakedMesh mesh;
    std::int32_t max_tiles = 0, max_polys = 0;
    std::uint32_t count = 0;
    // The origin is read as one 12-byte array, matching the three floats serialize() puts.
    // max_tiles is tested for a negative value before the cast, which would turn -1 into a huge
    // limit that any count passes.
    if (!r.get(mesh.origin) || !r.get(mesh.tile_width) || !r.get(max_tiles) || !r.get(max_polys) ||
        !r.get(count) || max_tiles < 0 || max_polys < 0 || count > static_cast<std::uint32_t>(max_tiles)) {
        error = "truncated or damaged header";
        return std::nullopt;
    }
    // Bounds the count by the bytes left before resize() allocates: a tile takes at least 13
    // bytes, so 130 remaining bytes allow 10 tiles. The product is taken in 64 bits because two
    // large 32-bit values would overflow.
    if (max_tiles > kMaxTiles || std::int64_t{max_tiles} * max_polys > kMaxTilesTimesPolys ||
        count > r.left() / kMinTileBytes || !std::isfinite(mesh.tile_width) || !(mesh.tile_width > 0) ||
        !std::isfinite(mesh.origin[0]) || !std::isfinite(mesh.origin[1]) || !std::isfinite(mesh.origin[2])) {
        error = "grid values out of range";
        return std::nullopt;
    }
    mesh.max_tiles = max_tiles;
    mesh.max_polys_per_tile = max_polys;
    mesh.tiles.resize(count);
    for (BakedTile& t : mesh.tiles) {
        std::int32_t x = 0, y = 0;
        std::uint32_t size = 0;
        if (!r.get(x) || !r.get(y) || !r.get(size) || size == 0 || size > kMaxTileBytes ||
            !r.get_bytes(t.data, size)) {
            error = "truncated tile data";
            return std::nullopt;
        }
        t.x = x;
        t.y = y;
    }
    if (!r.at_end()) {
        error = "trailing bytes after the last tile";
        return std::nullopt;
    }
    return mesh;
}

} // namespace nav
