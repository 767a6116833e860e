#pragma once
// Questions about the current navigation mesh, for AI code: nearest walkable point, a
// path between two points, and whether a straight walk is clear. With no mesh loaded
// every query answers false.

#include <vector>

#include "platform/engine/math.h"

namespace nav {

struct NavHit {
    engine::Vec3 position{}; // on the mesh: the point found, or where the ray stopped
    engine::Vec3 normal{};   // raycast: the wall's normal (zero when nothing was hit)
    float distance = 0.0f;   // (m) from the query point
    bool hit = false;
};

enum class PathStatus { Complete, Partial, Invalid };

struct NavPath {
    std::vector<engine::Vec3> corners; // start to end; reused by later queries
    PathStatus status = PathStatus::Invalid;
};

// The mesh point nearest to `point` within `max_distance` metres.
bool sample_position(engine::Vec3 point, float max_distance, NavHit& out);

// Plans from the mesh point nearest to `from` to the one nearest to `to`. A path that
// cannot reach `to` ends as close as it gets (Partial). False (Invalid) when either end is
// off the mesh.
bool calculate_path(engine::Vec3 from, engine::Vec3 to, NavPath& out);

// Walks a straight line over the mesh from `from` towards `to`. True when a mesh edge
// stops it before `to` (out.position is where); false when the way is clear or `from` is
// off the mesh (out.hit tells which).
bool raycast(engine::Vec3 from, engine::Vec3 to, NavHit& out);

} // namespace nav
