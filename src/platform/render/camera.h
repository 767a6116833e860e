#pragma once
// A perspective camera on a scene object: it looks along the object's forward. Every active
// camera renders, in rising depth, into its part of the window (viewport rectangle in 0..1).
// The main camera is the active one on the object tagged "MainCamera".

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace render {

enum class ClearFlags {
    Color,   // colour and depth
    Depth,   // depth only: draws over the cameras before it
    Nothing, // neither
};

struct Ray {
    engine::Vec3 origin;
    engine::Vec3 direction; // unit length
};

class Camera : public engine::Component {
public:
    float field_of_view = 60.0f; // vertical, degrees
    float near_clip_plane = 0.3f;
    float far_clip_plane = 1000.0f;
    float depth = 0.0f; // lower renders first
    ClearFlags clear_flags = ClearFlags::Color;
    engine::Color background_color{0.19f, 0.3f, 0.47f, 1.0f};
    // Normalized viewport: x, y from the bottom-left, width, height.
    float viewport_x = 0.0f, viewport_y = 0.0f, viewport_width = 1.0f, viewport_height = 1.0f;
    int culling_mask = -1; // bit per object layer

    // The camera on the active object tagged "MainCamera", or nullptr.
    static Camera* main();
    // Active and enabled cameras, by depth (ties keep scene order).
    static std::vector<Camera*> all_by_depth();
    // The same into a caller's buffer (cleared first): the renderer's, every frame.
    static void all_by_depth(std::vector<Camera*>& out);

    bool renders_layer(int layer) const { return (culling_mask >> layer) & 1; }

    // For a target of `width` x `height` pixels (the window's drawable size by default,
    // i.e. device::screen()).
    float aspect(float width, float height) const;
    engine::Mat4 projection_matrix(float aspect) const;
    engine::Mat4 view_matrix() const;

    // Pixels from the bottom-left of the screen, z = depth in front of the camera.
    engine::Vec3 world_to_screen_point(engine::Vec3 world) const;
    engine::Vec3 world_to_screen_point(engine::Vec3 world, float width, float height) const;
    // 0..1 across this camera's viewport.
    engine::Vec3 world_to_viewport_point(engine::Vec3 world, float width, float height) const;
    // From the camera through a screen point (pixels from the bottom-left).
    Ray screen_point_to_ray(engine::Vec2 pixel) const;
    Ray screen_point_to_ray(engine::Vec2 pixel, float width, float height) const;
};

} // namespace render
