#pragma once
// Bakes the active scene's navigation mesh when a scene comes in and moves the agents on
// it every frame. One per engine: it registers itself on construction and is found by
// agents and the query functions through current().
//
// The mesh is baked from the colliders marked navigation_static (see scene_geometry.h) and
// cached in data_directory()/navcache under a hash of the triangles and the settings, so
// a second load of an unchanged scene reads the file instead of baking.
//
// Frame: in begin_frame a scene that became active since the last frame is baked, then
// the crowd moves by the frame's (scaled) time and each agent's object is placed where
// its agent is. Orders given during a frame are planned at the start of the next.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/nav/bake_settings.h"

namespace nav {

class NavAgent;
class NavWorld;

class NavigationSystem : public engine::System {
public:
    struct Stats {
        int bakes = 0;      // meshes built by Recast
        int cache_hits = 0; // meshes read from the cache
        int polygons = 0;   // in the current mesh
        int tiles = 0;      // in the current mesh
    };

    explicit NavigationSystem(engine::Engine& engine, BakeSettings bake = {}, CrowdSettings crowd = {});
    ~NavigationSystem() override;
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    // The most recently constructed system still alive, or nullptr.
    static NavigationSystem* current();

    const BakeSettings& bake_settings() const { return bake_; }
    // Takes effect at the next bake.
    void set_bake_settings(const BakeSettings& settings) { bake_ = settings; }

    // Builds (or reads from the cache) the mesh of `scene` right away and re-attaches every
    // enabled agent at its current position. False when the scene has nothing walkable.
    bool bake_now(engine::Scene& scene);
    bool has_mesh() const { return world_ != nullptr; }
    const Stats& stats() const { return stats_; }

    // Moves the crowd by `dt` seconds and places the agents' objects (begin_frame does
    // this with the frame time).
    void update_agents(float dt);

    void begin_frame() override;
    void scene_unloading(engine::Scene& scene) override;

    // ---- for NavAgent and the query functions ----
    NavWorld* world() { return world_.get(); }
    void add_agent(NavAgent& agent);
    void remove_agent(NavAgent& agent);

private:
    engine::Engine& engine_;
    BakeSettings bake_;
    CrowdSettings crowd_;
    std::unique_ptr<NavWorld> world_;
    const engine::Scene* baked_scene_ = nullptr;
    std::vector<NavAgent*> agents_;
    Stats stats_;
    NavigationSystem* previous_current_ = nullptr;
};

} // namespace nav
