#pragma once
// A particle emitter: tyre smoke, muzzle flashes, dust. Particles are born at a rate and in
// timed bursts while the emitter plays and its emission switch is on, fly from a cone or a
// sphere, fall with gravity, grow or shrink and change colour over their life, and are
// drawn as camera-facing quads. Stepped in on_frame on scaled time; random draws come from
// engine::random(), so a seeded run repeats.
//
// Scene-file fields are the public members below, by the same names.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace render {

enum class EmitterShape { Cone, Sphere };

struct ParticleBurst {
    float time = 0.0f; // seconds into each cycle
    int count = 10;
};

struct Particle {
    engine::Vec3 position; // world space, or the emitter's local space (world_space off)
    engine::Vec3 velocity; // metres per second, same space
    float age = 0.0f;      // seconds
    float lifetime = 1.0f; // seconds
    float size = 1.0f;     // metres, at birth
    engine::Color color;   // at birth
};

// One corner of a particle quad. Four per particle, counter-clockwise as seen by the
// camera: (-right -up), (+right -up), (+right +up), (-right +up); draw each four as the
// triangles 0 1 2 and 0 2 3.
struct BillboardVertex {
    engine::Vec3 position;
    engine::Vec2 uv;
    engine::Color color;
};

class ParticleEmitter : public engine::Component {
public:
    bool play_on_awake = true;
    bool looping = true;
    float duration = 5.0f; // seconds per cycle; without looping, emission ends after one
    bool emission_enabled = true;
    float rate_over_time = 10.0f; // particles per second
    std::vector<ParticleBurst> bursts;
    float start_lifetime = 1.0f; // seconds
    float start_speed = 5.0f;    // metres per second
    float start_size = 1.0f;     // metres
    engine::Color start_color = engine::Color::white();
    // Each particle draws its start values up to this fraction above or below (0..1).
    float start_lifetime_variation = 0.0f;
    float start_speed_variation = 0.0f;
    float start_size_variation = 0.0f;
    // Multipliers from birth to death (linear): size, and colour (alpha fades with it).
    float size_over_life_from = 1.0f;
    float size_over_life_to = 1.0f;
    engine::Color color_over_life_from = engine::Color::white();
    engine::Color color_over_life_to = engine::Color::white();
    float gravity_modifier = 0.0f; // times 9.81 m/s² downwards
    EmitterShape shape = EmitterShape::Cone;
    float cone_angle = 25.0f; // degrees from the emitter's forward (+Z)
    float radius = 0.1f;      // of the cone's base disc or of the sphere, metres
    // On: particles stay where they were born when the emitter moves (smoke behind a car).
    bool world_space = true;
    int max_particles = 1000;
    // For the renderer: built-in texture name, and additive blending (flashes, sparks).
    std::string texture = "soft_circle";
    bool additive = false;

    void on_created() override;
    void on_first_frame() override;
    void on_frame() override;

    // Starts a cycle from its beginning (bursts fire again).
    void play();
    // Stops emitting; live particles finish their lives unless `clear_particles`.
    void stop(bool clear_particles = false);
    void clear() { particles_.clear(); }
    bool is_playing() const { return playing_; }
    bool is_alive() const { return playing_ || !particles_.empty(); }
    // Births `count` particles now, playing or not (up to max_particles).
    void emit(int count);
    // Ages, moves and retires particles, then emits for dt seconds.
    void simulate(float dt);

    int particle_count() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Where a particle is in the world, its current size and colour.
    engine::Vec3 world_position(const Particle& p) const;
    float current_size(const Particle& p) const;
    engine::Color current_color(const Particle& p) const;

    // Appends 4 vertices per live particle: a square of the particle's size facing the
    // camera, spanned by the camera's world right and up directions.
    void build_billboards(engine::Vec3 camera_right, engine::Vec3 camera_up,
                          std::vector<BillboardVertex>& out) const;

private:
    // `age` seconds old already, born `back` metres behind where the emitter is now (the
    // births of one step are spread over it, so a moving emitter leaves a trail, not
    // clumps).
    void spawn_one(float age = 0.0f, engine::Vec3 back = {});
    float vary(float value, float variation) const;

    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycle_time_ = 0.0f;
    double owed_ = 0.0; // fractional particles carried between steps
    int next_burst_ = 0; // bursts are fired in time order; this is the next one this cycle
    engine::Vec3 last_position_{}; // of the emitter at the previous step
    bool has_last_position_ = false;
};

} // namespace render
