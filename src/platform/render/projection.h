#pragma once
// The one place where our left-handed, Y-up, Z-forward view space meets OpenGL's clip
// space (which looks down -Z): the projection keeps +X right and +Y up on screen and maps
// view depth z in near..far to -1..1, so no other matrix flips anything.

#include "platform/engine/math.h"

namespace render {

// View space (x right, y up, z forward) to GL clip space. fov is vertical, in degrees.
engine::Mat4 perspective(float fov_y_degrees, float aspect, float near_plane, float far_plane);

// World to view space for a camera at `position` facing `rotation` (scale ignored).
engine::Mat4 view_matrix(engine::Vec3 position, const engine::Quat& rotation);

// Where a world point lands: x and y in 0..1 across the viewport from its bottom-left, z the
// depth in front of the camera (negative: behind it).
engine::Vec3 world_to_viewport(const engine::Mat4& view, const engine::Mat4& projection,
                               engine::Vec3 world);

} // namespace render
