/*
 * Registers the fog and ambient fields with reflection under the names scene data uses, holds the
 * single current set, and works out fog on the CPU.
 */
#include "platform/render/render_settings.h"

#include <cmath>

#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

namespace render {

IRONCONVOY_ENUM(FogMode) {
    type.value("Linear", FogMode::Linear)
        .value("Exponential", FogMode::Exponential)
        .value("ExponentialSquared", FogMode::ExponentialSquared);
}

IRONCONVOY_RECORD(RenderSettings) {
    type.field("ambient_color", &RenderSettings::ambient_color)
        .field("fog", &RenderSettings::fog)
        .field("fog_mode", &RenderSettings::fog_mode)
        .field("fog_color", &RenderSettings::fog_color)
        .field("fog_start", &RenderSettings::fog_start)
        .field("fog_end", &RenderSettings::fog_end)
        .field("fog_density", &RenderSettings::fog_density);
}

IRONCONVOY_COMPONENT(SceneRenderSettings) { type.field("settings", &SceneRenderSettings::settings); }

RenderSettings& RenderSettings::current() {
    // Built on the first call and never replaced: reset() and the scene component assign into this
    // object, so references to it stay good.
    static RenderSettings s;
    return s;
}

// The fragment shader in shader_program.cpp repeats these three formulas; change both together.
float RenderSettings::fog_visibility(float distance) const {
    if (!fog) return 1.0f;
    switch (fog_mode) {
    case FogMode::Linear:
        // From 100 to 300, a distance of 150 leaves 150 / 200 = 0.75. An empty or reversed range
        // becomes a hard step at fog_end, avoiding a division by zero.
        return fog_end > fog_start ? engine::clamp01((fog_end - distance) / (fog_end - fog_start))
                                   : (distance < fog_end ? 1.0f : 0.0f);
    case FogMode::Exponential: return std::exp(-fog_density * distance);
    case FogMode::ExponentialSquared: {
        float d = fog_density * distance;
        return std::exp(-d * d);
    }
    }
    return 1.0f;
}

} // namespace render
