#pragma once
// What shots leave behind: sparks and a bullet hole where they strike, a tracer streak
// along their path, and the flash of an explosion. Objects are made once at start and
// reused round-robin, so a long firefight allocates nothing.

#include <array>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class SceneObject;
}
namespace render {
class ParticleEmitter;
}

namespace shooter {

class ShotEffects : public engine::Component {
public:
    static constexpr int kDecals = 32;
    static constexpr int kTracers = 8;
    float tracer_seconds = 0.05f;
    float blast_seconds = 0.25f;

    void impact(engine::Vec3 point, engine::Vec3 normal, bool flesh);
    void tracer(engine::Vec3 from, engine::Vec3 to);
    void blast(engine::Vec3 point, float radius);

    void on_created() override;
    void on_frame() override;

private:
    std::array<engine::Ref<engine::SceneObject>, kDecals> decals_{};
    std::array<engine::Ref<engine::SceneObject>, kTracers> tracers_{};
    std::array<float, kTracers> tracer_until_{};
    engine::Ref<engine::SceneObject> blast_;
    float blast_until_ = 0.0f;
    engine::Ref<render::ParticleEmitter> sparks_;
    engine::Ref<render::ParticleEmitter> blood_;
    int next_decal_ = 0;
    int next_tracer_ = 0;
};

} // namespace shooter
