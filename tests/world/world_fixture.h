#pragma once
// The GamePlay world loaded as the levels meet it: the template instantiated with physics and
// navigation running, its first frames played (the navigation bake, the mesh merge).

#include <cstdint>

#include "engine/engine_fixture.h"
#include "platform/device/data_directory.h"
#include "platform/engine/asset_path.h"
#include "platform/engine/instantiate.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/nav/navigation_system.h"
#include "platform/physics/physics_system.h"
#include "platform/shooter/layers.h"
#include "support/temp_dir.h"

namespace worldtest {

using engine::Vec3;
namespace layers = shooter::layers;

inline constexpr std::uint32_t kSolid = layers::bit(layers::kWorld) | layers::bit(layers::kCover) | layers::bit(layers::kDefault);
inline constexpr std::uint32_t kGround = layers::bit(layers::kTerrain);

inline float flat_distance(Vec3 a, Vec3 b) { return engine::Vec2{a.x - b.x, a.z - b.z}.length(); }

struct LoadedWorld {
    testsupport::TempDir data;
    enginetest::World world;
    physics::PhysicsSystem physics{world.engine};
    nav::NavigationSystem nav{world.engine};
    engine::LogCapture log;
    engine::SceneObject* root = nullptr;

    LoadedWorld() {
        device::set_data_directory(data.path());
        engine::set_asset_root(IRONCONVOY_TEST_ASSET_DIR);
        root = engine::instantiate(engine::TemplateRef{"templates/gameplay_world.json"}, {}, engine::Quat::identity());
        world.frames(3, 1.0 / 30.0);
    }
    ~LoadedWorld() { device::set_data_directory({}); }
};

} // namespace worldtest
