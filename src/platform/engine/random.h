#pragma once
// The engine's one random generator. Everything random in the game draws from it, so a
// run started with the same --seed repeats exactly.

#include <cstdint>

#include "platform/engine/math.h"

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x1C0FFEEull) { set_seed(seed); }
    void set_seed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }

    std::uint32_t next_u32();
    // Uniform in [0, 1].
    float value();
    // Integer in [min, max_exclusive); returns min when the range is empty.
    int range(int min, int max_exclusive);
    // Float in [min, max] (either order).
    float range(float min, float max);
    Vec3 inside_unit_sphere();
    Vec3 on_unit_sphere();
    Vec2 inside_unit_circle();

private:
    std::uint64_t seed_ = 0;
    std::uint64_t state_[4] = {};
};

// The process-wide generator behind the game's random numbers.
Random& random();

} // namespace engine
