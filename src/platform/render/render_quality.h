#pragma once
// The player's graphics settings as the renderer reads them, for every camera and emitter
// at once: how far cameras see (a factor on their far clip plane) and how many particles
// emitters make (a factor on their rate over time). Process-wide, like the screen.

namespace render {

struct RenderQuality {
    float view_distance = 1.0f; // factor on Camera::far_clip_plane
    float particles = 1.0f;     // factor on ParticleEmitter::rate_over_time (0: none)
};

RenderQuality& render_quality();

} // namespace render
