/*
 * Owns the navigation world of the active scene and drives its agents. At the start of a frame it
 * bakes or loads a mesh if the scene has changed, then steps the crowd once for the registered
 * agents. bake_now() detaches the agents, replaces the world and attaches them again, because
 * their crowd indices mean nothing in another crowd. The system keeps plain pointers to agents,
 * which add and remove themselves when enabled and disabled. The newest system is the current one,
 * and its destructor brings back the one before.
 */
#include "platform/nav/navigation_system.h"

#include <DetourCrowd.h>

#include <chrono>
#include <cstdio>

#include "platform/engine/log.h"
#include "platform/nav/bake_key.h"
#include "platform/nav/mesh_baker.h"
#include "platform/nav/mesh_cache.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_world.h"
#include "platform/nav/scene_geometry.h"

namespace nav {

namespace {
NavigationSystem* g_current = nullptr;
}

NavigationSystem::NavigationSystem(engine::Engine& engine, BakeSettings bake, CrowdSettings crowd)
    : engine_(engine), bake_(bake), crowd_(crowd), previous_current_(g_current) {
    g_current = this;
    engine_.add_system(this);
}

NavigationSystem::~NavigationSystem() {
    // Agents may outlive the system, so they must lose their pointers to it before it goes.
    for (NavAgent* a : agents_) a->forget_system();
    engine_.remove_system(this);
    if (g_current == this) g_current = previous_current_;
}

NavigationSystem* NavigationSystem::current() { return g_current; }

bool NavigationSystem::bake_now(engine::Scene& scene) {
    // attach() skips an agent whose crowd index is still set, so the indices have to be cleared
    // before the new crowd exists.
    for (NavAgent* a : agents_) a->detach();
    world_.reset();
    // Set before the early returns, so a scene with nothing to bake is not tried again in each
    // begin_frame().
    baked_scene_ = &scene;
    stats_.polygons = 0;
    stats_.tiles = 0;

    auto started = std::chrono::steady_clock::now();
    NavGeometry geometry = collect_navigation_geometry(scene);
    if (geometry.empty()) {
        engine::log_info("nav: scene \"" + scene.name() + "\" has no navigation colliders");
        return false;
    }
    std::uint64_t key = bake_key(geometry, bake_);
    std::optional<BakedMesh> baked = load_cached_mesh(key);
    bool from_cache = baked.has_value();
    if (from_cache) {
        world_ = NavWorld::create(*baked, crowd_);
        // A cached mesh can parse and still be refused by Detour; world_ then stays null and the
        // bake below takes over.
        if (!world_) engine::log_warning("nav: cached mesh for scene \"" + scene.name() + "\" was refused; baking again");
    }
    if (!world_) {
        from_cache = false;
        baked = bake_mesh(geometry, bake_);
        if (!baked->empty()) {
            world_ = NavWorld::create(*baked, crowd_);
            // Stored only after Detour has accepted it, so a refused bake does not end up in the
            // cache.
            if (world_) store_cached_mesh(key, *baked);
        }
    }
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    if (!world_) {
        engine::log_warning("nav: nothing walkable in scene \"" + scene.name() + "\"");
        return false;
    }
    if (from_cache) ++stats_.cache_hits;
    else ++stats_.bakes;
    stats_.polygons = world_->polygon_count();
    stats_.tiles = static_cast<int>(baked->tiles.size());
    char line[256];
    std::snprintf(line, sizeof line, "nav: %s mesh for scene \"%s\": %d polygons in %d tiles (%.0f ms)",
                  from_cache ? "cached" : "baked", scene.name().c_str(), stats_.polygons, stats_.tiles, ms);
    engine::log_info(line);
    // Agents are placed where their objects stand now, and those that still want a destination ask
    // for it again.
    for (NavAgent* a : agents_) a->attach();
    return true;
}

void NavigationSystem::update_agents(float dt) {
    // A delta of zero, as in a paused frame, leaves the agents and their transforms alone.
    if (!world_ || dt <= 0.0f) return;
    for (NavAgent* a : agents_) a->before_crowd_update();
    // One step moves the whole crowd, so the parameters of all agents must be in before it and
    // positions are read only after it.
    world_->crowd().update(dt, nullptr);
    for (NavAgent* a : agents_) a->after_crowd_update(dt);
}

void NavigationSystem::begin_frame() {
    engine::Scene& scene = engine_.active_scene();
    if (&scene != baked_scene_) bake_now(scene);
    update_agents(engine_.time().delta_time());
}

void NavigationSystem::scene_unloading(engine::Scene& scene) {
    if (&scene != baked_scene_) return;
    // Agents of the scene detach as they are disabled; the rest keep their places but the
    // mesh goes with its scene.
    for (NavAgent* a : agents_) a->detach();
    // The agents are already detached and will attach again once another scene is baked.
    world_.reset();
    // Scenes are compared by address, so without this a new scene at the same address would be
    // taken for the baked one.
    baked_scene_ = nullptr;
}

void NavigationSystem::add_agent(NavAgent& agent) {
    agent.system_slot_ = static_cast<int>(agents_.size());
    agents_.push_back(&agent);
}

// Removes in constant time by moving the last agent into the gap: taking A out of [A, B, C] leaves
// [C, B], so the order of agents is not kept. An agent that is not in its recorded slot is
// ignored.
void NavigationSystem::remove_agent(NavAgent& agent) {
    int slot = agent.system_slot_;
    if (slot < 0 || slot >= static_cast<int>(agents_.size()) || agents_[static_cast<std::size_t>(slot)] != &agent)
        return;
    NavAgent* last = agents_.back();
    agents_[static_cast<std::size_t>(slot)] = last;
    last->system_slot_ = slot;
    agents_.pop_back();
    // Must come last: when the agent is itself the last entry, the line that updates
    // last->system_slot_ has just written its old slot back.
    agent.system_slot_ = -1;
}

} // namespace nav
