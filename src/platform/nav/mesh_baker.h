#pragma once
// Bakes triangles into a tiled Detour navigation mesh with Recast. Tiles bake in parallel
// on a few threads; the result does not depend on how many.

#include "platform/nav/bake_settings.h"
#include "platform/nav/baked_mesh.h"
#include "platform/nav/nav_geometry.h"

namespace nav {

// Every walkable polygon carries this flag; queries include only flagged polygons.
inline constexpr unsigned short kWalkableFlag = 1;

// An empty mesh when nothing is walkable (or there are no triangles). A tile Recast
// fails on is logged and left out.
BakedMesh bake_mesh(const NavGeometry& geometry, const BakeSettings& settings);

} // namespace nav
