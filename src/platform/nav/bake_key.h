#pragma once
// The cache key of a bake: a 64-bit FNV-1a hash over the triangles, the settings and the
// format version, so any change to what a mesh is baked from picks a new cache file.

#include <cstddef>
#include <cstdint>

#include "platform/nav/bake_settings.h"
#include "platform/nav/nav_geometry.h"

namespace nav {

class Fnv1a64 {
public:
    void add(const void* bytes, std::size_t size);
    void add_int(std::int64_t v);
    void add_float(float v); // -0 and 0 hash the same
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

std::uint64_t bake_key(const NavGeometry& geometry, const BakeSettings& settings);

} // namespace nav
