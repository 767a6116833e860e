#pragma once
// A test world with a navigation system, a fresh data directory (so each test has its own
// mesh cache) and helpers that build ground and walls from navigation colliders.

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "platform/device/data_directory.h"
#include "platform/engine/math.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/navigation_system.h"
#include "platform/physics/colliders.h"
#include "support/temp_dir.h"

namespace navtest {

// The mesh lies up to a voxel (0.1 m) above the ground it was baked from: compare across.
inline float flat_distance(engine::Vec3 a, engine::Vec3 b) {
    return engine::Vec2{a.x - b.x, a.z - b.z}.length();
}

class NavTest : public ::testing::Test {
protected:
    static constexpr double kStep = 1.0 / 30.0;

    NavTest() { device::set_data_directory(dir.path()); }
    ~NavTest() override { device::set_data_directory({}); }

    // A static box marked for navigation; `center` is where the box's middle is.
    physics::BoxCollider* box(engine::Vec3 center, engine::Vec3 size, bool navigation = true) {
        engine::SceneObject& o = world.object("box");
        o.transform().set_position(center);
        auto* c = o.add_component<physics::BoxCollider>();
        c->size = size;
        c->navigation_static = navigation;
        return c;
    }
    // Ground whose top is at y = 0, `side` metres square, centred on the origin.
    void ground(float side = 30.0f) { box({0, -0.5f, 0}, {side, 1, side}); }

    nav::NavAgent* agent(engine::Vec3 at, std::string name = "agent") {
        engine::SceneObject& o = world.object(std::move(name));
        o.transform().set_position(at);
        return o.add_component<nav::NavAgent>();
    }
    // Runs frames of kStep; the first one bakes the scene.
    void frames(int n) { world.frames(n, kStep); }

    testsupport::TempDir dir;
    enginetest::World world;
    nav::NavigationSystem nav_system{world.engine};
};

} // namespace navtest
