/*
 * Turns a BakedMesh into live Detour objects: the mesh, a query object and a crowd that both work
 * on it, and the filter for lookups. create() builds them in that order and returns a world only
 * when each step succeeded; a half-built one is taken down by the destructor. Tile bytes are
 * checked against their own header and copied before Detour gets them, so the BakedMesh stays
 * unchanged and can be stored afterwards. nearest_polygon() is the shared way from a world
 * position to a polygon.
 */
#include "platform/nav/nav_world.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/nav/mesh_baker.h"

namespace nav {

namespace {
// Size of the node pool for one path search. A search that runs out of nodes ends with the best
// partial path it has.
constexpr int kQueryNodes = 4096;

// Rounds up to a multiple of 4: 5 becomes 8, and 8 stays 8.
constexpr std::size_t align4(std::size_t n) { return (n + 3) & ~std::size_t{3}; }

// Detour takes a tile's counts from its header and lays out the arrays behind it without
// looking at the data's size, so a tile whose counts do not add up to its bytes (a cache
// file written by someone else) would be read past its end. The layout is Detour's own.
bool tile_layout_fits(const std::vector<unsigned char>& data) {
    if (data.size() < sizeof(dtMeshHeader)) return false;
    dtMeshHeader header;
    // Copied out instead of cast, so the bytes need no particular alignment.
    std::memcpy(&header, data.data(), sizeof header);
    if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION) return false;
    const int counts[] = {header.vertCount,       header.polyCount,      header.maxLinkCount,
                          header.detailMeshCount, header.detailVertCount, header.detailTriCount,
                          header.bvNodeCount,     header.offMeshConCount, header.offMeshBase};
    // Negative counts would turn into huge sizes in the cast below, and the upper limit of
    // 16,777,216 keeps the products small enough for a 64-bit size_t.
    for (int count : counts)
        if (count < 0 || count > (1 << 24)) return false;
    const auto n = [](int count) { return static_cast<std::size_t>(count); };
    // Adds up the arrays in the order Detour lays them out, each rounded up to 4 bytes. A new
    // array in a later Detour format would have to be added here too.
    const std::size_t size = align4(sizeof(dtMeshHeader)) + align4(sizeof(float) * 3 * n(header.vertCount)) +
                             align4(sizeof(dtPoly) * n(header.polyCount)) +
                             align4(sizeof(dtLink) * n(header.maxLinkCount)) +
                             align4(sizeof(dtPolyDetail) * n(header.detailMeshCount)) +
                             align4(sizeof(float) * 3 * n(header.detailVertCount)) +
                             align4(4 * n(header.detailTriCount)) + align4(sizeof(dtBVNode) * n(header.bvNodeCount)) +
                             align4(sizeof(dtOffMeshConnection) * n(header.offMeshConCount));
    // The sizes must match exactly; spare bytes are refused too. Off-mesh connection polygons come
    // last, so 10 polygons with a base of 8 require exactly 2 connections.
    return size == data.size() && header.offMeshBase <= header.polyCount &&
           header.polyCount - header.offMeshBase == header.offMeshConCount;
}
} // namespace

NavWorld::NavWorld() : filter_(std::make_unique<dtQueryFilter>()) {
    // A polygon passes when it shares a bit with the include flags and none with the exclude
    // flags, so one with flags 0 is ignored by lookups and paths.
    filter_->setIncludeFlags(kWalkableFlag);
    filter_->setExcludeFlags(0);
}

// The crowd and the query hold pointers to the mesh, so the mesh goes last. The Detour free
// functions accept null, which lets create() give up at any step. The destructor must be defined
// here, where dtQueryFilter is a complete type.
NavWorld::~NavWorld() {
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

std::unique_ptr<NavWorld> NavWorld::create(const BakedMesh& baked, const CrowdSettings& crowd) {
    if (baked.empty()) return nullptr;
    // make_unique cannot reach the private constructor.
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
        if (!tile_layout_fits(tile.data)) {
            engine::log_error("nav: tile " + std::to_string(tile.x) + "," + std::to_string(tile.y) +
                              " does not hold what its header says");
            return nullptr;
        }
        auto size = static_cast<int>(tile.data.size());
        // With DT_TILE_FREE_DATA the mesh later releases this buffer through dtFree, so it must
        // come from dtAlloc. Detour also writes into it while linking tiles.
        auto* data = static_cast<unsigned char*>(dtAlloc(tile.data.size(), DT_ALLOC_PERM));
        std::memcpy(data, tile.data.data(), tile.data.size());
        if (dtStatusFailed(world->mesh_->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
            // Ownership passes to the mesh only when addTile succeeds, so a refused buffer is
            // still ours to free.
            dtFree(data);
            engine::log_error("nav: tile " + std::to_string(tile.x) + "," + std::to_string(tile.y) +
                              " was refused");
            return nullptr;
        }
    }
    for (int i = 0; i < world->mesh_->getMaxTiles(); ++i) {
        // The cast selects the public const overload of getTile. Slots without a tile have a null
        // header.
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
    // Finding nothing nearby still counts as success in Detour, with ref left at 0, so both are
    // tested. on_mesh is written only when a polygon was found.
    if (dtStatusFailed(query_->findNearestPoly(center, extents, filter_.get(), &ref, nearest)) || ref == 0)
        return 0;
    on_mesh = {nearest[0], nearest[1], nearest[2]};
    return ref;
}

} // namespace nav
