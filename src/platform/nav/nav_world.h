#pragma once
// The loaded navigation mesh of a scene with its query object and its crowd: the library
// state behind NavAgent and the query functions. Owned by the NavigationSystem; only the
// navigation layer includes this header.

#include <memory>

#include <DetourNavMesh.h>

#include "platform/engine/math.h"
#include "platform/nav/bake_settings.h"
#include "platform/nav/baked_mesh.h"

class dtNavMeshQuery;
class dtCrowd;
class dtQueryFilter;

namespace nav {

class NavWorld {
public:
    // nullptr (logged) when Detour refuses the data; an empty mesh is refused too.
    static std::unique_ptr<NavWorld> create(const BakedMesh& mesh, const CrowdSettings& crowd);
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    dtNavMesh& mesh() { return *mesh_; }
    dtNavMeshQuery& query() { return *query_; }
    dtCrowd& crowd() { return *crowd_; }
    const dtQueryFilter& filter() const { return *filter_; }
    int polygon_count() const { return polygon_count_; }

    // The nearest polygon within `half_extents` of `point` and the closest point on it;
    // 0 when there is none.
    dtPolyRef nearest_polygon(engine::Vec3 point, engine::Vec3 half_extents, engine::Vec3& on_mesh) const;

private:
    NavWorld();
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    std::unique_ptr<dtQueryFilter> filter_;
    int polygon_count_ = 0;
};

} // namespace nav
