/*
 * Answers one-off questions about the mesh of the current NavigationSystem. Each query looks the
 * world up afresh, snaps its points to the mesh with nearest_polygon(), and then lets Detour
 * search from the polygon it found. Outputs are reset at the start, so a result from an earlier
 * call does not survive a failure. The queries share the world's query object, and
 * calculate_path() also keeps static buffers, so calls must not overlap.
 */
#include "platform/nav/nav_queries.h"

#include <DetourNavMeshQuery.h>

#include <array>

#include "platform/nav/nav_world.h"
#include "platform/nav/navigation_system.h"

namespace nav {

namespace {

using engine::Vec3;

// Caps both the polygons of a path and its corners, since the two scratch buffers are sized from
// it.
constexpr int kMaxPathPolygons = 512;
// Where the start or end of a path or ray is looked for around the given point.
constexpr Vec3 kEndSearch{2.0f, 4.0f, 2.0f};

NavWorld* world() {
    NavigationSystem* system = NavigationSystem::current();
    return system ? system->world() : nullptr;
}

} // namespace

bool sample_position(Vec3 point, float max_distance, NavHit& out) {
    out = NavHit{};
    NavWorld* w = world();
    // Written as a negated comparison so that NaN is refused along with zero and negative
    // distances.
    if (!w || !(max_distance > 0.0f)) return false;
    Vec3 on_mesh;
    if (!w->nearest_polygon(point, {max_distance, max_distance, max_distance}, on_mesh)) return false;
    float d = engine::distance(point, on_mesh);
    // The search covers a box, whose corners lie farther away than max_distance. With a limit of
    // 2, a point found 1.5 m off in both x and z is 2.12 m away and is refused.
    if (d > max_distance) return false;
    out.position = on_mesh;
    out.distance = d;
    out.hit = true;
    return true;
}

bool calculate_path(Vec3 from, Vec3 to, NavPath& out) {
    out.corners.clear();
    out.status = PathStatus::Invalid;
    NavWorld* w = world();
    if (!w) return false;
    Vec3 start, end;
    dtPolyRef start_ref = w->nearest_polygon(from, kEndSearch, start);
    dtPolyRef end_ref = w->nearest_polygon(to, kEndSearch, end);
    if (!start_ref || !end_ref) return false;

    // Scratch space shared by calls (the game thread is the only caller).
    static std::array<dtPolyRef, kMaxPathPolygons> polygons;
    static std::array<float, kMaxPathPolygons * 3> points;
    int polygon_count = 0;
    float s[3] = {start.x, start.y, start.z}, e[3] = {end.x, end.y, end.z};
    dtStatus status = w->query().findPath(start_ref, end_ref, s, e, &w->filter(), polygons.data(),
                                          &polygon_count, kMaxPathPolygons);
    if (dtStatusFailed(status) || polygon_count == 0) return false;
    float last[3] = {e[0], e[1], e[2]};
    // When the goal cannot be reached, findPath still succeeds and returns the way to the closest
    // polygon it found, so the last polygon tells whether the path got there.
    bool partial = polygons[static_cast<std::size_t>(polygon_count - 1)] != end_ref;
    // The end point has to lie on the last polygon of the corridor, so the goal is pulled to the
    // nearest point of it.
    if (partial) w->query().closestPointOnPoly(polygons[static_cast<std::size_t>(polygon_count - 1)], e, last, nullptr);
    int point_count = 0;
    // Turns the polygon corridor into corner points, pulled tight from start to end.
    status = w->query().findStraightPath(s, last, polygons.data(), polygon_count, points.data(), nullptr, nullptr,
                                         &point_count, kMaxPathPolygons);
    if (dtStatusFailed(status) || point_count == 0) return false;
    out.corners.reserve(static_cast<std::size_t>(point_count));
    for (int i = 0; i < point_count; ++i)
        out.corners.push_back({points[static_cast<std::size_t>(i * 3)], points[static_cast<std::size_t>(i * 3 + 1)],
                               points[static_cast<std::size_t>(i * 3 + 2)]});
    // A partial path returns true as well, so callers that must arrive have to look at the status.
    out.status = partial || dtStatusDetail(status, DT_PARTIAL_RESULT) ? PathStatus::Partial : PathStatus::Complete;
    return true;
}

bool raycast(Vec3 from, Vec3 to, NavHit& out) {
    out = NavHit{};
    NavWorld* w = world();
    if (!w) return false;
    Vec3 start;
    dtPolyRef start_ref = w->nearest_polygon(from, kEndSearch, start);
    if (!start_ref) return false;
    float s[3] = {start.x, start.y, start.z}, e[3] = {to.x, to.y, to.z};
    // Zeroing also leaves the path buffer null with a capacity of 0, so Detour records no list of
    // crossed polygons.
    dtRaycastHit hit{};
    if (dtStatusFailed(w->query().raycast(start_ref, s, e, &w->filter(), 0, &hit))) return false;
    // t is the fraction of the way to the wall, and Detour sets it to FLT_MAX when the ray reaches
    // its end unhindered.
    if (hit.t > 1.0f) {
        out.position = to;
        out.distance = engine::distance(start, to);
        return false;
    }
    // From x = 0 towards x = 8 with t = 0.25, the ray stops at x = 2. Distances are measured from
    // the snapped start, not from the point passed in.
    out.position = start + (to - start) * hit.t;
    out.normal = {hit.hitNormal[0], hit.hitNormal[1], hit.hitNormal[2]};
    out.distance = engine::distance(start, out.position);
    out.hit = true;
    return true;
}

} // namespace nav
