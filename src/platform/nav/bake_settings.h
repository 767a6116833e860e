#pragma once
// What a navigation mesh is baked for: the agent it must fit and the voxel grid it is
// rasterised on. Plain data; every value is part of the cache key.

namespace nav {

struct BakeSettings {
    float agent_radius = 0.5f;   // (m) walls are kept this far from the walkable edge
    float agent_height = 2.0f;   // (m) minimum free space above a walkable surface
    float max_climb = 0.4f;      // (m) steps up to this height are walkable
    float max_slope = 45.0f;     // (degrees) steeper ground is not walkable, 0..90
    float cell_size = 0.2f;      // (m) horizontal voxel size; smaller is finer and slower
    float cell_height = 0.1f;    // (m) vertical voxel size
    int tile_size = 64;          // (cells) side of one tile; tiles bake in parallel
    float min_region_area = 2.0f;    // (m^2) smaller islands are dropped
    float merge_region_area = 16.0f; // (m^2) smaller regions merge into neighbours
    float max_edge_length = 12.0f;   // (m) longer border edges are split, 0 = no limit
    float max_edge_error = 1.3f;     // (cells) how far a simplified border may stray
    float detail_sample_distance = 6.0f;  // (cells) height-detail sample spacing, at least 1
    float detail_sample_max_error = 1.0f; // (cell heights) allowed height-detail error
};

// The runtime side: how many agents the crowd holds. Not part of the cache key.
struct CrowdSettings {
    int max_agents = 512;
    float max_agent_radius = 2.0f; // (m) the largest agent radius the crowd expects
};

} // namespace nav
