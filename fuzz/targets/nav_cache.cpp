// The navigation cache reader: a navcache/*.bin file parsed and, when it parses, turned into
// the runtime mesh with its queries, as the navigation system does with a cache hit.
//
// The file carries a checksum, which random bytes almost never match. Inputs starting with
// 'F' get a correct one written over their last eight bytes, so the fuzzer also reaches
// what lies behind it: the header checks and the tile data handed to the mesh.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/nav/bake_key.h"
#include "platform/nav/baked_mesh.h"
#include "platform/nav/nav_world.h"
#include "quiet_log.h"

namespace {
constexpr std::uint64_t kKey = 0x1c0ffee5eed5a11dull;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::silence_log();
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (!bytes.empty() && bytes[0] == 'F' && bytes.size() >= 9) {
        bytes.erase(0, 1);
        nav::Fnv1a64 h;
        h.add(bytes.data(), bytes.size() - 8);
        const std::uint64_t sum = h.value();
        std::memcpy(bytes.data() + bytes.size() - 8, &sum, sizeof sum);
    }
    std::string error;
    std::optional<nav::BakedMesh> mesh = nav::parse(bytes, kKey, error);
    if (!mesh) return 0;
    nav::CrowdSettings crowd;
    (void)nav::NavWorld::create(*mesh, crowd);
    return 0;
}
