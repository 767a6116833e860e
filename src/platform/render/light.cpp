/*
 * Registers the light's fields for reflection, takes its direction from the object's transform and
 * looks up the main light in the current engine.
 */
#include "platform/render/light.h"

#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

namespace render {

IRONCONVOY_COMPONENT(Light) {
    type.field("color", &Light::color).field("intensity", &Light::intensity);
}

engine::Vec3 Light::direction() const { return transform().forward().normalized(); }

// With no current engine the answer is nullptr, as when no light is found.
Light* Light::main() {
    engine::Engine* e = engine::Engine::current();
    return e ? e->find_component<Light>() : nullptr;
}

} // namespace render
