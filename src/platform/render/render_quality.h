#pragma once
// The player's graphics settings as the renderer reads them, for every camera and emitter
// at once: how far cameras see (a factor on their far clip plane), how many particles
// emitters make (a factor on their rate over time) and the resolution of the 3D view.
// Process-wide, like the screen.

namespace render {

struct RenderQuality {
    float view_distance = 1.0f; // factor on Camera::far_clip_plane
    float particles = 1.0f;     // factor on ParticleEmitter::rate_over_time (0: none)
    // The 3D view is drawn at this fraction of the window's size and stretched to fill it
    // (the UI stays sharp at full size); 1 draws straight to the window.
    float render_scale = 1.0f;
    // Samples a pixel of the 3D view takes (0: none, 2, 4): multisampled, then resolved.
    int antialiasing = 0;
};

RenderQuality& render_quality();

} // namespace render
