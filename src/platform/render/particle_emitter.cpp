/*
 * Simulates particles on the CPU and turns them into camera-facing corners for drawing. A step in
 * simulate() first ages, moves and retires the existing particles, then adds births from the rate
 * and from bursts, through spawn_one(). play() resets the cycle clock, the burst index and the
 * fractional debt that simulate() advances. The burst index relies on the bursts being sorted by
 * time, so a list edited during play needs another play() to be put in order.
 */
#include "platform/render/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/reflection.h"
#include "platform/render/render_quality.h"
#include "platform/engine/scene_object.h"

namespace render {

using engine::Color;
using engine::Vec3;

namespace {

constexpr float kGravity = 9.81f;

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Runs from 0 at birth to 1 at death: age 0.5 of lifetime 2 gives 0.25. A zero lifetime counts as
// fully aged, which avoids dividing by zero.
float life_fraction(const Particle& p) {
    return p.lifetime > 0.0f ? engine::clamp01(p.age / p.lifetime) : 1.0f;
}

// Bursts fire when the cycle clock passes their time, in time order.
bool burst_before(const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; }

} // namespace

void ParticleEmitter::on_created() {
    std::stable_sort(bursts.begin(), bursts.end(), burst_before);
    if (play_on_awake) play();
}

// By its first frame whoever made the emitter has set it up: room for every particle it
// may hold is taken now, so the first burst of sparks in a firefight allocates nothing.
void ParticleEmitter::on_first_frame() {
    const auto most = static_cast<std::size_t>(std::max(0, max_particles));
    if (particles_.capacity() < most) particles_.reserve(most);
}

void ParticleEmitter::on_frame() { simulate(engine::time().delta_time()); }

// Live particles are kept. Forgetting the last position stops the first step from spreading births
// along the way from wherever the emitter stood before.
void ParticleEmitter::play() {
    std::stable_sort(bursts.begin(), bursts.end(), burst_before);
    has_last_position_ = false;
    playing_ = true;
    cycle_time_ = 0.0f;
    next_burst_ = 0;
    owed_ = 0.0;
}

void ParticleEmitter::stop(bool clear_particles) {
    playing_ = false;
    if (clear_particles) clear();
}

// A count beyond the free room is cut: with 990 of 1000 alive, emit(20) adds at most 10.
void ParticleEmitter::emit(int count) {
    for (int i = 0; i < count && particle_count() < max_particles; ++i) spawn_one();
}

// A value of 2 with variation 0.25 lands between 1.5 and 2.5. Without variation no random number
// is drawn, so turning a variation on shifts the later draws of a seeded run.
float ParticleEmitter::vary(float value, float variation) const {
    if (variation <= 0.0f) return value;
    variation = engine::clamp01(variation);
    return value * (1.0f + engine::random().range(-variation, variation));
}

void ParticleEmitter::spawn_one(float age, Vec3 back) {
    engine::Random& random = engine::random();
    Vec3 position, direction;
    if (shape == EmitterShape::Sphere) {
        direction = random.on_unit_sphere();
        // The cube root spreads births evenly through the volume. Half the radius encloses an
        // eighth of the volume, and a draw of 0.125 gives exactly half the radius; without the
        // root they would crowd the centre.
        position = direction * (radius * std::cbrt(random.value()));
    } else {
        engine::Vec2 disc = random.inside_unit_circle();
        engine::Vec2 spread = random.inside_unit_circle();
        // The tangent is the cone's radius one unit ahead: at 45 degrees it is 1, so a spread of
        // (1, 0) leans 45 degrees off forward. The clamp to 89 keeps clear of 90, where the
        // tangent blows up.
        float t = std::tan(engine::clamp(cone_angle, 0.0f, 89.0f) * engine::kDeg2Rad);
        position = Vec3{disc.x, disc.y, 0.0f} * radius;
        direction = Vec3{spread.x * t, spread.y * t, 1.0f}.normalized();
    }
    Particle p;
    p.position = position;
    p.velocity = direction * vary(start_speed, start_speed_variation);
    if (world_space) {
        // The offset is in world units, so it comes off after the transform. Local-space particles
        // ignore it because they move along with the emitter.
        p.position = transform().transform_point(position) - back;
        p.velocity = transform().transform_direction(p.velocity);
    }
    p.lifetime = vary(start_lifetime, start_lifetime_variation);
    p.size = vary(start_size, start_size_variation);
    p.color = start_color;
    p.age = age;
    // Catches up on the flight since the birth moment; gravity over that short time is left out.
    p.position += p.velocity * age;
    // A life that ended within the step is dropped before it is stored, and so is a particle whose
    // lifetime is zero.
    if (p.age >= p.lifetime) return;
    // The whole allowance at the first birth: a burst of smoke later allocates nothing.
    const auto most = static_cast<std::size_t>(std::max(0, max_particles));
    if (particles_.capacity() < most) particles_.reserve(most);
    particles_.push_back(p);
}

// Existing particles are stepped before births are added, because newborns already get their share
// of the step through their age and must not move twice.
void ParticleEmitter::simulate(float dt) {
    if (dt < 0.0f) dt = 0.0f;
    Vec3 gravity = Vec3::down() * (kGravity * gravity_modifier);
    // Local-space velocities need gravity in the emitter's own axes, or a tilted emitter would
    // have its particles fall sideways.
    if (!world_space) gravity = transform().inverse_transform_direction(gravity);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    Vec3 here = transform().position();
    Vec3 moved = has_last_position_ ? here - last_position_ : Vec3{};
    // Recorded even while emission is off, so switching it back on does not spread births across
    // the distance moved meanwhile.
    last_position_ = here;
    has_last_position_ = true;
    if (!playing_) return;
    float cycle_end = cycle_time_ + dt;
    if (emission_enabled) {
        // At 10 per second and a quality factor of 1, a 0.25 s step owes 2.5: two are born and 0.5
        // is carried, so the next step owes 3. Births refused by the particle limit are not
        // carried over.
        owed_ += static_cast<double>(rate_over_time * render_quality().particles) * dt;
        int due = static_cast<int>(owed_);
        owed_ -= due;
        // The last of the step's births is the newest, at the emitter's current place.
        for (int i = 0; i < due && particle_count() < max_particles; ++i) {
            // With four births due, this runs 0.75, 0.5, 0.25, 0, so in a 0.1 s step the first is
            // born 0.075 s old.
            float earlier = 1.0f - static_cast<float>(i + 1) / static_cast<float>(due);
            spawn_one(earlier * dt, moved * earlier);
        }
        // The index moves past a burst once it fires, so it goes off once per cycle. A burst timed
        // at or beyond the duration does not fire.
        for (; next_burst_ < static_cast<int>(bursts.size()) &&
               bursts[next_burst_].time <= cycle_end && bursts[next_burst_].time < duration;
             ++next_burst_)
            emit(bursts[next_burst_].count);
    } else {
        owed_ = 0.0;
        // Bursts whose time passes while the switch is off are skipped, not saved up.
        while (next_burst_ < static_cast<int>(bursts.size()) && bursts[next_burst_].time <= cycle_end)
            ++next_burst_;
    }
    cycle_time_ = cycle_end;
    if (cycle_time_ >= duration) {
        if (!looping) {
            playing_ = false;
            return;
        }
        // Keeping the overshoot stops the cycle from drifting: 5.1 s of a 5 s cycle restarts at
        // 0.1. Bursts timed within that 0.1 s fire on the next step, as the index is back at 0.
        cycle_time_ = duration > 0.0f ? std::fmod(cycle_time_, duration) : 0.0f;
        next_burst_ = 0;
    }
}

Vec3 ParticleEmitter::world_position(const Particle& p) const {
    return world_space ? p.position : transform().transform_point(p.position);
}

// A birth size of 2 with multipliers from 1 to 3 is 4 halfway through life.
float ParticleEmitter::current_size(const Particle& p) const {
    return p.size * engine::lerp(size_over_life_from, size_over_life_to, life_fraction(p));
}

Color ParticleEmitter::current_color(const Particle& p) const {
    return multiply(p.color, engine::lerp(color_over_life_from, color_over_life_to, life_fraction(p)));
}

// Appends without clearing, so a caller that reuses its vector must empty it first.
void ParticleEmitter::build_billboards(Vec3 camera_right, Vec3 camera_up,
                                       std::vector<BillboardVertex>& out) const {
    Vec3 right = camera_right.normalized(), up = camera_up.normalized();
    out.reserve(out.size() + particles_.size() * 4);
    for (const Particle& p : particles_) {
        Vec3 centre = world_position(p);
        // The size is the full edge of the square, so corners lie half of it either side of the
        // centre.
        float half = current_size(p) * 0.5f;
        Vec3 r = right * half, u = up * half;
        Color color = current_color(p);
        out.push_back({centre - r - u, {0.0f, 0.0f}, color});
        out.push_back({centre + r - u, {1.0f, 0.0f}, color});
        out.push_back({centre + r + u, {1.0f, 1.0f}, color});
        out.push_back({centre - r + u, {0.0f, 1.0f}, color});
    }
}

IRONCONVOY_ENUM(EmitterShape) {
    type.value("Cone", EmitterShape::Cone).value("Sphere", EmitterShape::Sphere);
}

IRONCONVOY_RECORD(ParticleBurst) {
    type.field("time", &ParticleBurst::time).field("count", &ParticleBurst::count);
}

// The quoted names are the scene files' keys, so they must stay the same even if a member is
// renamed.
IRONCONVOY_COMPONENT(ParticleEmitter) {
    type.field("play_on_awake", &ParticleEmitter::play_on_awake)
        .field("looping", &ParticleEmitter::looping)
        .field("duration", &ParticleEmitter::duration)
        .field("emission_enabled", &ParticleEmitter::emission_enabled)
        .field("rate_over_time", &ParticleEmitter::rate_over_time)
        .field("bursts", &ParticleEmitter::bursts)
        .field("start_lifetime", &ParticleEmitter::start_lifetime)
        .field("start_speed", &ParticleEmitter::start_speed)
        .field("start_size", &ParticleEmitter::start_size)
        .field("start_color", &ParticleEmitter::start_color)
        .field("start_lifetime_variation", &ParticleEmitter::start_lifetime_variation)
        .field("start_speed_variation", &ParticleEmitter::start_speed_variation)
        .field("start_size_variation", &ParticleEmitter::start_size_variation)
        .field("size_over_life_from", &ParticleEmitter::size_over_life_from)
        .field("size_over_life_to", &ParticleEmitter::size_over_life_to)
        .field("color_over_life_from", &ParticleEmitter::color_over_life_from)
        .field("color_over_life_to", &ParticleEmitter::color_over_life_to)
        .field("gravity_modifier", &ParticleEmitter::gravity_modifier)
        .field("shape", &ParticleEmitter::shape)
        .field("cone_angle", &ParticleEmitter::cone_angle)
        .field("radius", &ParticleEmitter::radius)
        .field("world_space", &ParticleEmitter::world_space)
        .field("max_particles", &ParticleEmitter::max_particles)
        .field("texture", &ParticleEmitter::texture)
        .field("additive", &ParticleEmitter::additive)
        .method("play", &ParticleEmitter::play)
        .method("clear", &ParticleEmitter::clear);
}

} // namespace render
