#pragma once
// A test engine with a physics world, and builders for the shapes the tests stand on.

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace physicstest {

class PhysicsWorld : public enginetest::World {
public:
    physics::PhysicsSystem physics{engine};

    engine::SceneObject& box(std::string name, engine::Vec3 position, engine::Vec3 size,
                             int layer = 0, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = object(std::move(name));
        o.set_layer(layer);
        if (parent) o.transform().set_parent(&parent->transform(), false);
        o.transform().set_local_position(position);
        o.add_component<physics::BoxCollider>()->size = size;
        return o;
    }
    // A static slab whose top face is at y = 0.
    engine::SceneObject& floor(float half_width = 100.0f) {
        return box("floor", {0, -0.5f, 0}, {half_width * 2, 1, half_width * 2});
    }
    // Whole frames of World::kFrame until `seconds` have passed.
    void run(double seconds) { frames(static_cast<int>(seconds / kFrame + 0.5)); }
};

} // namespace physicstest
