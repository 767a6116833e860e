#pragma once
// What a scene contributes to its navigation mesh: every active, static collider marked
// navigation_static, in world space. Boxes give 12 triangles, meshes their own; spheres
// and capsules are baked as their bounding boxes.

#include "platform/engine/scene.h"
#include "platform/nav/nav_geometry.h"

namespace nav {

NavGeometry collect_navigation_geometry(const engine::Scene& scene);

} // namespace nav
