/*
 * Checks that the physics world keeps up as components are added, switched off, moved and
 * destroyed, and that they can be created by name and filled from JSON. Raycasts and the world's
 * counts serve as the probe, since they show what the simulation holds and not just what the
 * components say. Some changes are probed at once and others after a frame, so the places where a
 * frame is run are part of what is tested.
 */
#include <nlohmann/json.hpp>

#include "physics/physics_fixture.h"
#include "platform/engine/reflection.h"
#include "platform/physics/wheel_collider.h"

namespace {

using engine::Vec3;
using physicstest::PhysicsWorld;

// A floating body at x=5 with two child boxes, "upper" at y=1 and "lower" at y=-1.
struct Hanging : PhysicsWorld {
    engine::SceneObject* body = &object("body");
    physics::Rigidbody* rb = nullptr;
    engine::SceneObject* upper = nullptr;
    engine::SceneObject* lower = nullptr;
    Hanging() {
        // The children are parented without keeping their world pose, so they land at (5, 1, 0)
        // and (5, -1, 0). Gravity is off so that the heights the rays use stay right.
        body->transform().set_position({5, 0, 0});
        rb = body->add_component<physics::Rigidbody>();
        rb->use_gravity = false;
        upper = &box("upper", {0, 1, 0}, {1, 1, 1}, 0, body);
        lower = &box("lower", {0, -1, 0}, {1, 1, 1}, 0, body);
        frame();
    }
    // What a ray along +x at height y hits: the object's name and whether a body moves it.
    std::pair<std::string, bool> hit_at(float y) {
        physics::RaycastHit hit;
        // The boxes' near faces are at x = 4.5, well within the 20 m. An empty name means that
        // nothing was hit.
        if (!physics.raycast({0, y, 0}, {1, 0, 0}, 20, hit)) return {"", false};
        return {hit.object->name(), hit.rigidbody != nullptr};
    }
};

TEST(PhysicsLifecycle, CollidersFollowTheirBodyAsItAndTheyChange) {
    Hanging w;
    EXPECT_EQ(w.physics.body_count(), 1);
    EXPECT_EQ(w.hit_at(1), (std::pair<std::string, bool>{"upper", true}));
    EXPECT_EQ(w.hit_at(-1), (std::pair<std::string, bool>{"lower", true}));

    w.upper->get_component<physics::BoxCollider>()->set_enabled(false);
    // No frame has run since the collider was switched off: the query must see the change at once.
    // The same goes for the body below.
    EXPECT_EQ(w.hit_at(1).first, "");
    EXPECT_EQ(w.hit_at(-1).first, "lower");
    w.upper->get_component<physics::BoxCollider>()->set_enabled(true);
    EXPECT_EQ(w.hit_at(1), (std::pair<std::string, bool>{"upper", true}));

    // Without its body the colliders stay where they are, as static ones.
    w.rb->set_enabled(false);
    EXPECT_EQ(w.physics.body_count(), 0);
    EXPECT_EQ(w.hit_at(1), (std::pair<std::string, bool>{"upper", false}));
    // Both children count as static now, and they must leave that count again when the body
    // returns.
    EXPECT_EQ(w.physics.static_collider_count(), 2);
    w.rb->set_enabled(true);
    EXPECT_EQ(w.hit_at(-1), (std::pair<std::string, bool>{"lower", true}));
    EXPECT_EQ(w.physics.static_collider_count(), 0);

    // Moving the object moves the body with it; destroying it empties the world.
    w.body->transform().set_position({8, 0, 0});
    w.frame();
    physics::RaycastHit hit;
    ASSERT_TRUE(w.physics.raycast({0, 1, 0}, {1, 0, 0}, 20, hit));
    // The body's new x of 8 less half the box's width.
    EXPECT_NEAR(hit.point.x, 7.5f, 0.01f);
    w.body->destroy();
    w.frame();
    EXPECT_EQ(w.physics.body_count(), 0);
    EXPECT_EQ(w.hit_at(1).first, "");
}

TEST(PhysicsLifecycle, AWorldCreatedLaterTakesInTheComponentsAlreadyThere) {
    enginetest::World w;
    engine::SceneObject& o = w.object("crate");
    o.add_component<physics::BoxCollider>();
    o.add_component<physics::Rigidbody>();
    w.frame();
    // The components have already lived through a frame without any physics, so the new system has
    // to find them itself instead of being told as they are added.
    physics::PhysicsSystem physics(w.engine);
    w.frames(10);
    EXPECT_EQ(physics.body_count(), 1);
    EXPECT_LT(o.transform().position().y, -1.0f); // falling
}

TEST(PhysicsLifecycle, VelocitiesSetBeforeTheBodyExistsAreKept) {
    PhysicsWorld w;
    engine::SceneObject& o = w.box("thrown", {0, 0, 0}, {1, 1, 1});
    auto* rb = o.add_component<physics::Rigidbody>();
    rb->use_gravity = false;
    // Set before the first frame, when the simulation has not yet taken in the body. The velocity
    // has to be kept and handed on, or the box would not move at all.
    rb->set_velocity({2, 0, 0});
    w.run(1.0);
    EXPECT_NEAR(o.transform().position().x, 2.0f, 0.05f);
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-3f);
}

TEST(PhysicsLifecycle, InterpolatedBodiesShowAPoseBetweenSteps) {
    PhysicsWorld w;
    // A frame is 0.1 s and a step 0.04 s, so time is left over after some frames. That remainder
    // is what interpolation has to show.
    w.engine.time().set_fixed_delta_time(0.04f); // 2.5 steps a frame
    engine::SceneObject& o = w.box("glider", {0, 0, 0}, {1, 1, 1});
    auto* rb = o.add_component<physics::Rigidbody>();
    rb->use_gravity = false;
    rb->interpolate = true;
    rb->set_velocity({1, 0, 0});
    for (int i = 0; i < 7; ++i) {
        w.frame();
        // The shown pose lags the simulated one by less than a step, never leads it.
        const float shown = o.transform().position().x;
        // The transform holds the shown pose and rb->position() the simulated one. At 1 m/s a step
        // is 0.04 m, the furthest the two may be apart.
        EXPECT_LE(shown, rb->position().x + 1e-5f);
        EXPECT_GE(shown, rb->position().x - 0.04f - 1e-5f);
    }
    // Seven frames are 0.7 s, which holds 17 whole steps with 0.02 s left over.
    EXPECT_NEAR(rb->position().x, 0.68f, 0.05f); // 17 steps of 0.04 s at 1 m/s
}

TEST(PhysicsLifecycle, SceneFilesSetTheFields) {
    PhysicsWorld w;
    engine::SceneObject& o = w.object("car");
    // A braced list becomes a JSON object when each element is a pair starting with a string, and
    // an array otherwise. Hence the double braces round stiffness, which make it a nested object,
    // while the three numbers of size stay an array.
    const nlohmann::json fields = {
        {"BoxCollider", {{"size", {2, 1, 4}}, {"navigation_static", true}}},
        {"Rigidbody", {{"mass", 1200}, {"center_of_mass", {0, -0.3, 0}}}},
        {"WheelCollider", {{"radius", 0.35}, {"forward_friction", {{"stiffness", 0.8}}}}},
    };
    for (const auto& [type, values] : fields.items()) {
        SCOPED_TRACE(type);
        // Added by type name, so the test needs the name to be registered as well as the fields to
        // be readable.
        engine::Component* c = o.add_component(type);
        ASSERT_NE(c, nullptr);
        engine::ReadContext context("test", nullptr);
        EXPECT_TRUE(c->type_info()->read_fields(*c, values, context));
    }
    EXPECT_EQ(o.get_component<physics::BoxCollider>()->size, (Vec3{2, 1, 4}));
    EXPECT_TRUE(o.get_component<physics::BoxCollider>()->navigation_static);
    EXPECT_FLOAT_EQ(o.get_component<physics::Rigidbody>()->center_of_mass.y, -0.3f);
    EXPECT_FLOAT_EQ(o.get_component<physics::WheelCollider>()->forward_friction.stiffness, 0.8f);
    for (const char* type : {"SphereCollider", "CapsuleCollider", "MeshCollider", "CharacterController"})
        EXPECT_NE(w.object(type).add_component(type), nullptr) << type;
}

} // namespace
