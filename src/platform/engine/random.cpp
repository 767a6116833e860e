/*
 * Produces the game's random numbers: set_seed fills the generator state, next_u32 advances it,
 * and the other draws are built on next_u32, so the order of calls decides the results.
 */
#include "platform/engine/random.h"

#include <cmath>

namespace engine {
namespace {

std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

} // namespace

void Random::set_seed(std::uint64_t seed) {
    seed_ = seed;
    std::uint64_t s = seed;
    // Spreads one seed over four words that are not all zero, a state the generator could not
    // leave.
    for (auto& v : state_) v = splitmix(s);
}

// xoshiro256**: small, fast, and the same sequence on every platform, unlike the
// standard distributions whose output is implementation-defined.
std::uint32_t Random::next_u32() {
    std::uint64_t* s = state_;
    std::uint64_t result = rotl(s[1] * 5, 7) * 9;
    std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return static_cast<std::uint32_t>(result >> 32);
}

float Random::value() { return static_cast<float>(next_u32() / 4294967295.0); }

int Random::range(int min, int max_exclusive) {
    if (max_exclusive <= min) return min;
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max_exclusive) - min);
    // Scales the draw without a division: for range(0, 10) a draw of 2147483648 gives 2147483648 *
    // 10 >> 32 = 5. The span is below 2^32, so the product fits in 64 bits.
    return static_cast<int>(min + static_cast<std::int64_t>((next_u32() * span) >> 32));
}

float Random::range(float min, float max) { return min + (max - min) * value(); }

Vec3 Random::inside_unit_sphere() {
    for (;;) {
        Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.sqr_length() <= 1.0f) return p;
    }
}

Vec3 Random::on_unit_sphere() {
    for (;;) {
        Vec3 p = inside_unit_sphere();
        // Points near the centre are redrawn, as dividing by a tiny or zero length would give no
        // usable direction.
        if (p.sqr_length() > 1e-4f) return p.normalized();
    }
}

Vec2 Random::inside_unit_circle() {
    for (;;) {
        Vec2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

Random& random() {
    static Random r;
    return r;
}

} // namespace engine
