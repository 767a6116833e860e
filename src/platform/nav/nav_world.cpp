#include "platform/nav/nav_world.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstring>
#include <string>

#include "platform/engine/log.h"
#include "platform/nav/mesh_baker.h"

namespace nav {

namespace {
constexpr int kQueryNodes = 4096;
}

NavWorld::NavWorld() : filter_(std::make_unique<dtQueryFilter>()) {
    filter_->setIncludeFlags(kWalkableFlag);
    filter_->setExcludeFlags(0);
}

NavWorld::~NavWorld() {
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

std::unique_ptr<NavWorld> NavWorld::create(const BakedMesh& baked, const CrowdSettings& crowd) {
    if (baked.empty()) return nullptr;
    std::unique_ptr<NavWorld> world(new NavWorld());
    world->mesh_ = dtAllocNavMesh();
    dtNavMeshParams params{};
    std::memcpy(params.orig, baked.origin, sizeof params.orig);
    params.tileWidth = baked.tile_width;
    params.tileHeight = baked.tile_width;
    params.maxTiles = baked.max_tiles;
    params.maxPolys = baked.max_polys_per_tile;
    if (!world->mesh_ || dtStatusFailed(world->mesh_->init(&params))) {
        engine::log_error("nav: cannot set up a navigation mesh");
        return nullptr;
    }
    for (const BakedTile& tile : baked.tiles) {
        auto size = static_cast<int>(tile.data.size());
        auto* data = static_cast<unsigned char*>(dtAlloc(tile.data.size(), DT_ALLOC_PERM));
        std::memcpy(data, tile.data.data(), tile.data.size());
        if (dtStatusFailed(world->mesh_->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            engine::log_error("nav: tile " + std::to_string(tile.x) + "," + std::to_string(tile.y) +
                              " was refused");
            return nullptr;
        }
    }
    for (int i = 0; i < world->mesh_->getMaxTiles(); ++i) {
        const dtMeshTile* t = static_cast<const dtNavMesh*>(world->mesh_)->getTile(i);
        if (t && t->header) world->polygon_count_ += t->header->polyCount;
    }
    world->query_ = dtAllocNavMeshQuery();
    world->crowd_ = dtAllocCrowd();
    if (!world->query_ || dtStatusFailed(world->query_->init(world->mesh_, kQueryNodes)) || !world->crowd_ ||
        !world->crowd_->init(crowd.max_agents, crowd.max_agent_radius, world->mesh_)) {
        engine::log_error("nav: cannot set up the navigation queries");
        return nullptr;
    }
    return world;
}

dtPolyRef NavWorld::nearest_polygon(engine::Vec3 point, engine::Vec3 half_extents,
                                       engine::Vec3& on_mesh) const {
    float center[3] = {point.x, point.y, point.z};
    float extents[3] = {half_extents.x, half_extents.y, half_extents.z};
    float nearest[3] = {0, 0, 0};
    dtPolyRef ref = 0;
    if (dtStatusFailed(query_->findNearestPoly(center, extents, filter_.get(), &ref, nearest)) || ref == 0)
        return 0;
    on_mesh = {nearest[0], nearest[1], nearest[2]};
    return ref;
}

} // namespace nav
