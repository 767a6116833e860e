/*
 * Feeds the format version, the settings and the geometry into one running 64-bit hash. The order
 * of the calls is part of the key: moving one changes the key of every bake.
 */
#include "platform/nav/bake_key.h"

#include <cstring>

#include "platform/nav/baked_mesh.h"

namespace nav {

void Fnv1a64::add(const void* bytes, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) {
        hash_ ^= p[i];
        hash_ *= 1099511628211ull;
    }
}

void Fnv1a64::add_int(std::int64_t v) {
    unsigned char b[8];
    // Takes the low byte first whatever the machine's byte order: 258 goes in as 2, 1 and six
    // zeros.
    for (int i = 0; i < 8; ++i) b[i] = static_cast<unsigned char>(static_cast<std::uint64_t>(v) >> (8 * i));
    add(b, sizeof b);
}

void Fnv1a64::add_float(float v) {
    if (v == 0.0f) v = 0.0f;
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    add_int(bits);
}

std::uint64_t bake_key(const NavGeometry& geometry, const BakeSettings& s) {
    Fnv1a64 h;
    h.add_int(kBakedMeshVersion);
    for (float f : {s.agent_radius, s.agent_height, s.max_climb, s.max_slope, s.cell_size,
                    s.cell_height, s.min_region_area, s.merge_region_area, s.max_edge_length,
                    s.max_edge_error, s.detail_sample_distance, s.detail_sample_max_error})
        h.add_float(f);
    h.add_int(s.tile_size);
    // Each count goes in before its array, so the boundary between vertices and triangles is
    // hashed too.
    h.add_int(geometry.vertex_count());
    for (float f : geometry.vertices) h.add_float(f);
    h.add_int(geometry.triangle_count());
    for (int i : geometry.triangles) h.add_int(i);
    return h.value();
}

} // namespace nav
