/*
 * Bakes triangles into Detour tiles with Recast. bake_mesh() lays a grid over the geometry's
 * bounds, sorts the triangles into the tiles they can affect, and lets several threads run
 * bake_tile() on one tile after another. The threads share the geometry, the grid and the buckets
 * read-only and write only to the slot of the tile they took. After they have joined, the results
 * are gathered in tile order; a tile that failed is logged and left out while the others are kept.
 */
#include "platform/nav/mesh_baker.h"

#include <Recast.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <thread>

#include "platform/engine/log.h"

namespace nav {

namespace {

// Recast objects have to be freed by their own functions; these deleters let bake_tile() return
// early at any step without leaking.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// The grid every tile shares.
struct Grid {
    rcConfig config{}; // per-tile width/height/bounds are filled in per tile
    float bmin[3] = {0, 0, 0};
    float bmax[3] = {0, 0, 0};
    int tiles_x = 0, tiles_z = 0;
    float tile_width = 0.0f;
};

Grid make_grid(const NavGeometry& geometry, const BakeSettings& s) {
    Grid g;
    rcCalcBounds(geometry.vertices.data(), geometry.vertex_count(), g.bmin, g.bmax);
    rcConfig& c = g.config;
    c.cs = s.cell_size;
    c.ch = s.cell_height;
    c.walkableSlopeAngle = s.max_slope;
    // Height and radius round up and climb rounds down, so voxel rounding errs towards a larger,
    // less able agent. With the default settings this gives 20 cells of height, 4 of climb and,
    // from 2.5, a radius of 3.
    c.walkableHeight = static_cast<int>(std::ceil(s.agent_height / c.ch));
    c.walkableClimb = static_cast<int>(std::floor(s.max_climb / c.ch));
    c.walkableRadius = static_cast<int>(std::ceil(s.agent_radius / c.cs));
    c.maxEdgeLen = static_cast<int>(s.max_edge_length / c.cs);
    c.maxSimplificationError = s.max_edge_error;
    // Areas are divided by the area of a cell: at a cell size of 0.5, 2 square metres are 8 cells.
    c.minRegionArea = static_cast<int>(s.min_region_area / (c.cs * c.cs));
    c.mergeRegionArea = static_cast<int>(s.merge_region_area / (c.cs * c.cs));
    c.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // The minimum also keeps the divisions by tileSize below away from zero and negative values.
    c.tileSize = std::max(8, s.tile_size);
    // Each tile is baked with a margin of its neighbours' ground, so erosion and regions come out
    // right at its edge. A radius of 3 gives a border of 6, and a tile of 64 cells a field 76
    // cells wide.
    c.borderSize = c.walkableRadius + 3;
    c.width = c.tileSize + c.borderSize * 2;
    c.height = c.width;
    // Recast crashes on large polygons without height samples, so there is always some.
    c.detailSampleDist = c.cs * std::max(s.detail_sample_distance, 1.0f);
    c.detailSampleMaxError = c.ch * s.detail_sample_max_error;
    int gw = 0, gh = 0;
    rcCalcGridSize(g.bmin, g.bmax, c.cs, &gw, &gh);
    // Rounds up so a partly filled last tile still counts: 100 cells in tiles of 64 make 2 tiles.
    g.tiles_x = (gw + c.tileSize - 1) / c.tileSize;
    g.tiles_z = (gh + c.tileSize - 1) / c.tileSize;
    g.tile_width = static_cast<float>(c.tileSize) * c.cs;
    return g;
}

// Triangle indices per tile, each triangle in every tile its bounds (plus the border) touch.
std::vector<std::vector<int>> bucket_triangles(const NavGeometry& geometry, const Grid& g) {
    // Tiles are stored row by row, at z * tiles_x + x; bake_mesh() takes the index apart the same
    // way.
    std::vector<std::vector<int>> buckets(static_cast<std::size_t>(g.tiles_x * g.tiles_z));
    float border = static_cast<float>(g.config.borderSize) * g.config.cs;
    const float* v = geometry.vertices.data();
    for (int t = 0; t < geometry.triangle_count(); ++t) {
        float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
        for (int k = 0; k < 3; ++k) {
            const float* p = v + geometry.triangles[static_cast<std::size_t>(t * 3 + k)] * 3;
            lo[0] = std::min(lo[0], p[0]);
            hi[0] = std::max(hi[0], p[0]);
            lo[1] = std::min(lo[1], p[2]);
            hi[1] = std::max(hi[1], p[2]);
        }
        // The clamp is needed because the border reaches outside the grid, and a point on the far
        // edge of a full last tile lands one past it: with 2 tiles, index 2 becomes 1 and -1
        // becomes 0.
        auto tile_of = [&](float w, float origin, int count) {
            return std::clamp(static_cast<int>(std::floor((w - origin) / g.tile_width)), 0, count - 1);
        };
        int x0 = tile_of(lo[0] - border, g.bmin[0], g.tiles_x), x1 = tile_of(hi[0] + border, g.bmin[0], g.tiles_x);
        int z0 = tile_of(lo[1] - border, g.bmin[2], g.tiles_z), z1 = tile_of(hi[1] + border, g.bmin[2], g.tiles_z);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) buckets[static_cast<std::size_t>(z * g.tiles_x + x)].push_back(t);
    }
    return buckets;
}

// One tile's Detour data; empty when the tile has nothing walkable. `failure` names the
// step Recast failed in.
std::vector<unsigned char> bake_tile(const NavGeometry& geometry, const std::vector<int>& tris,
                                     const BakeSettings& s, const Grid& g, int tx, int tz,
                                     std::string& failure) {
    if (tris.empty()) return {};
    rcContext ctx(false);
    rcConfig c = g.config;
    rcVcopy(c.bmin, g.bmin);
    rcVcopy(c.bmax, g.bmax);
    // Only x and z are cut to the tile; y keeps the full height of the scene. With a tile width of
    // 12.8 and a border of 1.2, tile 1 covers 11.6 to 26.8 from the grid's origin, border
    // included.
    c.bmin[0] = g.bmin[0] + static_cast<float>(tx) * g.tile_width;
    c.bmin[2] = g.bmin[2] + static_cast<float>(tz) * g.tile_width;
    c.bmax[0] = c.bmin[0] + g.tile_width;
    c.bmax[2] = c.bmin[2] + g.tile_width;
    float border = static_cast<float>(c.borderSize) * c.cs;
    c.bmin[0] -= border;
    c.bmin[2] -= border;
    c.bmax[0] += border;
    c.bmax[2] += border;

    std::vector<int> indices;
    indices.reserve(tris.size() * 3);
    for (int t : tris)
        for (int k = 0; k < 3; ++k) indices.push_back(geometry.triangles[static_cast<std::size_t>(t * 3 + k)]);
    int nt = static_cast<int>(tris.size());
    // Zero marks a triangle as not walkable. The marking step below changes only those within the
    // slope limit; the others are still rasterised, as obstacles.
    std::vector<unsigned char> areas(tris.size(), 0);

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) {
        failure = "heightfield";
        return {};
    }
    rcMarkWalkableTriangles(&ctx, c.walkableSlopeAngle, geometry.vertices.data(), geometry.vertex_count(),
                            indices.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, geometry.vertices.data(), geometry.vertex_count(), indices.data(),
                              areas.data(), nt, *solid, c.walkableClimb)) {
        failure = "rasterising";
        return {};
    }
    // The first filter makes low obstacles walkable, and the two after it take away ledges and
    // spans with too little headroom. Run later, it could undo the ledge filter's work.
    rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *solid, *chf)) {
        failure = "compact heightfield";
        return {};
    }
    // The compact field now holds what the later steps need, so the larger one is freed early,
    // which matters with several tiles in flight.
    solid.reset();
    // The order is fixed: the distance field must describe the eroded area, and the regions are
    // grown from that distance field.
    if (!rcErodeWalkableArea(&ctx, c.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, c.borderSize, c.minRegionArea, c.mergeRegionArea)) {
        failure = "regions";
        return {};
    }
    std::unique_ptr<rcContourSet, ContoursDeleter> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, c.maxSimplificationError, c.maxEdgeLen, *contours)) {
        failure = "contours";
        return {};
    }
    // Nothing walkable is a normal result: failure stays empty, so bake_mesh() skips the tile
    // without logging.
    if (contours->nconts == 0) return {};
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> poly(rcAllocPolyMesh());
    if (!poly || !rcBuildPolyMesh(&ctx, *contours, c.maxVertsPerPoly, *poly)) {
        failure = "polygons";
        return {};
    }
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *poly, *chf, c.detailSampleDist, c.detailSampleMaxError, *detail)) {
        failure = "height detail";
        return {};
    }
    if (poly->npolys == 0) return {};
    // The flag is set from Recast's area before that area is overwritten with 0, Detour's plain
    // area type.
    for (int i = 0; i < poly->npolys; ++i) {
        poly->flags[i] = poly->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
        poly->areas[i] = 0;
    }

    dtNavMeshCreateParams p{};
    p.verts = poly->verts;
    p.vertCount = poly->nverts;
    p.polys = poly->polys;
    p.polyAreas = poly->areas;
    p.polyFlags = poly->flags;
    p.polyCount = poly->npolys;
    p.nvp = poly->nvp;
    p.detailMeshes = detail->meshes;
    p.detailVerts = detail->verts;
    p.detailVertsCount = detail->nverts;
    p.detailTris = detail->tris;
    p.detailTriCount = detail->ntris;
    // Detour expects these three in world units, so they come from the settings and not from the
    // rounded cell counts in the config.
    p.walkableHeight = s.agent_height;
    p.walkableRadius = s.agent_radius;
    p.walkableClimb = s.max_climb;
    p.tileX = tx;
    p.tileY = tz;
    p.tileLayer = 0;
    rcVcopy(p.bmin, poly->bmin);
    rcVcopy(p.bmax, poly->bmax);
    p.cs = c.cs;
    p.ch = c.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) {
        failure = "tile data";
        return {};
    }
    // Detour allocated the buffer, so it is copied into the vector and given back through dtFree.
    std::vector<unsigned char> out(data, data + size);
    dtFree(data);
    return out;
}

// The smallest number of bits that can index count items: 1 gives 0, 5 gives 3 and 64 gives 6.
int bits_for(int count) {
    int bits = 0;
    while ((1 << bits) < count) ++bits;
    return bits;
}

} // namespace

BakedMesh bake_mesh(const NavGeometry& geometry, const BakeSettings& settings) {
    BakedMesh mesh;
    if (geometry.empty()) return mesh;
    Grid grid = make_grid(geometry, settings);
    int tile_count = grid.tiles_x * grid.tiles_z;
    // Detour packs tile and polygon indices in 22 bits of a polygon reference.
    int tile_bits = std::min(bits_for(tile_count), 14);
    // With 14 bits the limit is 16384 tiles; beyond it the mesh is returned empty.
    if ((1 << tile_bits) < tile_count) {
        engine::log_error("nav: the scene spans " + std::to_string(tile_count) +
                          " tiles, more than a mesh can hold; raise tile_size or cell_size");
        return mesh;
    }
    mesh.origin[0] = grid.bmin[0];
    mesh.origin[1] = grid.bmin[1];
    mesh.origin[2] = grid.bmin[2];
    mesh.tile_width = grid.tile_width;
    // Tiles and polygons share the 22 bits: 5 tiles need 3 bits, so the mesh has room for 8 tiles
    // of 524288 polygons each.
    mesh.max_tiles = 1 << tile_bits;
    mesh.max_polys_per_tile = 1 << (22 - tile_bits);

    std::vector<std::vector<int>> buckets = bucket_triangles(geometry, grid);
    std::vector<std::vector<unsigned char>> results(static_cast<std::size_t>(tile_count));
    std::vector<std::string> failures(static_cast<std::size_t>(tile_count));
    std::atomic<int> next{0};
    // The atomic counter hands each index to exactly one thread, so the slots need no lock. Both
    // vectors have their full size before the threads start and must not be resized while they
    // run.
    auto work = [&] {
        for (int i = next++; i < tile_count; i = next++) {
            auto slot = static_cast<std::size_t>(i);
            results[slot] = bake_tile(geometry, buckets[slot], settings, grid, i % grid.tiles_x,
                                      i / grid.tiles_x, failures[slot]);
        }
    };
    unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    int threads = std::min({static_cast<int>(hardware), tile_count, 8});
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too: 4 hardware threads and 2 tiles start just
    // one extra thread.
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();

    // Walking the slots by index makes the tile order independent of which thread finished first.
    for (int i = 0; i < tile_count; ++i) {
        auto slot = static_cast<std::size_t>(i);
        if (!failures[slot].empty())
            engine::log_error("nav: tile " + std::to_string(i % grid.tiles_x) + "," +
                              std::to_string(i / grid.tiles_x) + " failed at " + failures[slot]);
        if (results[slot].empty()) continue;
        mesh.tiles.push_back({i % grid.tiles_x, i / grid.tiles_x, std::move(results[slot])});
    }
    return mesh;
}

} // namespace nav
