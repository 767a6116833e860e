/*
 * Drops bodies onto floors and checks who is told about the contact, what the report says and
 * which settings suppress it. A recorder component stores each begin report, so a test can run the
 * world for seconds and look at the results afterwards. Drop puts one recorder on the crate and
 * one on the ground, which lets the two views of the same landing be compared. The last test
 * covers bodies that gravity or contacts do not move.
 */
#include <vector>

#include "physics/physics_fixture.h"
#include "platform/physics/collision.h"

namespace {

using engine::Vec3;
using physicstest::PhysicsWorld;

// Keeps a copy of every collision-begin report (contacts copied out of the span).
class CollisionRecorder : public engine::Component {
public:
    struct Report {
        // A span does not own its elements, so the one inside this copy must not be read after the
        // callback. The tests use the vector below instead.
        physics::Collision collision;
        std::vector<physics::ContactPoint> contacts;
    };
    std::vector<Report> reports;
    void on_collision_begin(const physics::Collision& c) override {
        reports.push_back({c, {c.contacts.begin(), c.contacts.end()}});
    }
};

struct Drop : PhysicsWorld {
    // The initialisers run in the order of declaration, after the world in the base class: the
    // objects must come before the components that are added to them.
    engine::SceneObject* ground = &floor(5);
    engine::SceneObject* crate = &box("crate", {0, 2, 0}, {1, 1, 1});
    physics::Rigidbody* body = crate->add_component<physics::Rigidbody>();
    CollisionRecorder* crate_log = crate->add_component<CollisionRecorder>();
    CollisionRecorder* ground_log = ground->add_component<CollisionRecorder>();
};

TEST(PhysicsCollisions, ALandingIsReportedOnceToBothSidesWithItsContacts) {
    Drop w;
    w.run(3.0);
    // Exactly one report in three seconds: the crate goes on resting on the floor, but that must
    // not count as a new collision.
    ASSERT_EQ(w.crate_log->reports.size(), 1u);
    ASSERT_EQ(w.ground_log->reports.size(), 1u);
    EXPECT_NEAR(w.crate->transform().position().y, 0.5f, 0.05f);

    const auto& mine = w.crate_log->reports[0];
    auto* crate_collider = w.crate->get_component<physics::BoxCollider>();
    auto* ground_collider = w.ground->get_component<physics::BoxCollider>();
    EXPECT_EQ(mine.collision.object, w.ground);
    EXPECT_EQ(mine.collision.collider, ground_collider);
    EXPECT_EQ(mine.collision.rigidbody, nullptr);
    // From y = 2 to its resting height of 0.5 the crate reaches about sqrt(2 * 9.81 * 1.5) = 5.4
    // m/s. The sign is that of the crate's own motion.
    EXPECT_LT(mine.collision.relative_velocity.y, -3.0f); // fell about 1.5 m
    ASSERT_FALSE(mine.contacts.empty());
    for (const auto& c : mine.contacts) {
        EXPECT_EQ(c.this_collider, crate_collider);
        EXPECT_EQ(c.other_collider, ground_collider);
        // The normal points towards the collider that gets the report: up for the crate, and down
        // in the ground's report below.
        EXPECT_NEAR(c.normal.y, 1.0f, 0.01f);
        EXPECT_NEAR(c.point.y, 0.0f, 0.05f);
        EXPECT_LE(c.separation, 0.01f);
    }

    const auto& theirs = w.ground_log->reports[0];
    EXPECT_EQ(theirs.collision.object, w.crate);
    EXPECT_EQ(theirs.collision.rigidbody, w.body);
    EXPECT_GT(theirs.collision.relative_velocity.y, 3.0f);
    ASSERT_EQ(theirs.contacts.size(), mine.contacts.size());
    for (const auto& c : theirs.contacts) {
        EXPECT_EQ(c.this_collider, ground_collider);
        EXPECT_EQ(c.other_collider, crate_collider);
        EXPECT_NEAR(c.normal.y, -1.0f, 0.01f);
    }
}

TEST(PhysicsCollisions, ChildCollidersOfABodyReportThemselves) {
    PhysicsWorld w;
    w.floor(5);
    engine::SceneObject& body = w.object("body");
    body.transform().set_position({0, 2, 0});
    body.add_component<physics::Rigidbody>();
    auto* log = body.add_component<CollisionRecorder>();
    // The foot's underside is 0.7 below the body's origin, while the top box ends 0.3 below it.
    // Only the foot can touch the floor, and the body comes to rest at y = 0.7.
    engine::SceneObject& foot = w.box("foot", {0, -0.6f, 0}, {0.4f, 0.2f, 0.4f}, 0, &body);
    w.box("top", {0, 0.2f, 0}, {1, 1, 1}, 0, &body);
    w.run(3.0);
    // The recorder sits on the body, not on the children, yet it gets the report. this_collider
    // tells which child was touched.
    ASSERT_EQ(log->reports.size(), 1u);
    for (const auto& c : log->reports[0].contacts)
        EXPECT_EQ(c.this_collider, foot.get_component<physics::BoxCollider>());
    EXPECT_NEAR(body.transform().position().y, 0.7f, 0.05f); // standing on its foot
}

// Ways of letting the crate fall through the floor.
struct PassCase {
    const char* label;
    void (*setup)(Drop&);
};

TEST(PhysicsCollisions, LayersAndIgnoredPairsLetBodiesPass) {
    const PassCase cases[] = {
        {"ignored pair",
         [](Drop& w) {
             w.frame(); // both built
             w.physics.ignore_collision(*w.crate->get_component<physics::Collider>(),
                                        *w.ground->get_component<physics::Collider>());
         }},
        {"layers that do not collide",
         [](Drop& w) {
             // No frame has run yet, so here the rule is in force before the bodies are built. The
             // next case sets it afterwards, through the free function and with the layers
             // swapped.
             w.crate->set_layer(8);
             w.physics.set_layer_collision(8, 0, false);
         }},
        {"layers switched off after both were built",
         [](Drop& w) {
             w.crate->set_layer(8);
             w.frame();
             physics::set_layer_collision(0, 8, false);
         }},
    };
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.label);
        Drop w;
        c.setup(w);
        w.run(2.0);
        // A crate held up by the floor would stay at 0.5. Two seconds of free fall take it far
        // below -3.
        EXPECT_LT(w.crate->transform().position().y, -3.0f);
        EXPECT_TRUE(w.crate_log->reports.empty());
    }
}

TEST(PhysicsCollisions, KinematicAndGravityFreeBodies) {
    PhysicsWorld w;
    w.floor(5);
    engine::SceneObject& floating = w.box("floating", {0, 3, 0}, {1, 1, 1});
    floating.add_component<physics::Rigidbody>()->use_gravity = false;
    engine::SceneObject& lift = w.box("lift", {3, 1, 0}, {1, 1, 1});
    lift.add_component<physics::Rigidbody>()->is_kinematic = true;
    // The lift's top is at 1.5 and the rider is 0.2 high, so it starts just resting on the lift.
    // When the lift has risen by 20 * 0.05 = 1 m, the rider should be at 2.6.
    engine::SceneObject& rider = w.box("rider", {3, 1.6f, 0}, {0.5f, 0.2f, 0.5f});
    rider.add_component<physics::Rigidbody>();
    w.run(0.5);
    for (int i = 0; i < 20; ++i) { // the lift rises 1 m
        lift.transform().translate({0, 0.05f, 0}, engine::Space::World);
        w.frame();
    }
    w.run(0.5);
    EXPECT_NEAR(floating.transform().position().y, 3.0f, 1e-3f);
    EXPECT_NEAR(lift.transform().position().y, 2.0f, 1e-3f);
    EXPECT_NEAR(rider.transform().position().y, 2.6f, 0.05f);
}

} // namespace
