#pragma once
// The ground of the world: a height grid drawn as a few large meshes and felt as one
// triangle-mesh collider. The grid runs from the object's origin along +X (columns) and
// +Z (rows); heights and paint are given per grid point, row by row.
//
// Each cell is split along the diagonal from its (+X, -Z) to its (-X, +Z) corner, and
// height_at() reads the same triangles, so what the generator computes for a point is what
// the collider and the navigation mesh have there.
//
// The navigation mesh covers only the cells marked walkable (the play area): the hills
// beyond it are still felt, but voxelising them would cost the bake most of its time.
// Those cells get a second, trigger-only collider marked for the bake; the full one is
// not marked. With no marks at all the whole patch is walkable.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

class GroundPatch : public engine::Component {
public:
    float cell = 5.0f;          // (m) grid spacing
    int columns = 0;            // cells along X
    int rows = 0;               // cells along Z
    std::vector<float> heights; // (m) (columns + 1) * (rows + 1) values, row by row
    // One letter per grid point, row by row: 'g' grass, 'd' dirt, 'p' pavement, 's' sand,
    // 'f' field; anything else reads as grass. Steep cells turn to rock whatever they say.
    std::string paint;
    std::string walkable;       // one '1' or '0' per cell, row by row; empty: all walkable
    int chunk_cells = 16;       // cells per side of one drawn piece (culling and merging)

    void on_created() override;

    // Ground height (world) under world point (x, z); the patch's edge height outside it.
    float height_at(float x, float z) const;
    bool valid() const;

private:
    void build_chunk(int c0, int r0, int c1, int r1);
    void build_colliders();
    float h(int c, int r) const;
};
