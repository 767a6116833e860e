#pragma once
// Scene-wide lighting: the ambient colour and distance fog. One set is current; a scene
// sets it through a SceneRenderSettings component (when enabled) or code changes it.

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace render {

enum class FogMode {
    Linear,             // from fog_start (none) to fog_end (full)
    Exponential,        // 1 - exp(-density * distance)
    ExponentialSquared, // 1 - exp(-(density * distance)^2)
};

struct RenderSettings {
    engine::Color ambient_color{0.3f, 0.3f, 0.3f, 1.0f};
    bool fog = false;
    FogMode fog_mode = FogMode::Linear;
    engine::Color fog_color{0.5f, 0.5f, 0.5f, 1.0f};
    float fog_start = 0.0f;
    float fog_end = 300.0f;
    float fog_density = 0.01f;

    static RenderSettings& current();
    static void reset() { current() = RenderSettings{}; }
    // How much of a surface's own colour is left at `distance` (1: no fog).
    float fog_visibility(float distance) const;
};

// Copies its values into RenderSettings::current() when enabled (scene files).
class SceneRenderSettings : public engine::Component {
public:
    RenderSettings settings;
    void on_enabled() override { RenderSettings::current() = settings; }
};

} // namespace render
