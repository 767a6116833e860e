// The orbit camera keeping out of the world: walls, slopes and other vehicles behind the
// vehicle pull it in; soldiers and the vehicle's own body do not; clear space gives back the
// orbit's own distance, smoothly and without shaking on a bumpy road.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/colliders.h"
#include "platform/shooter/layers.h"
#include "vehicles/cameraControl.h"
#include "vehicles/vehicle_fixture.h"

namespace {

using engine::Quat;
using engine::Vec3;
namespace layers = shooter::layers;

constexpr double kStep = 0.02; // the game's own frame in the bot runs

// A floating vehicle (no gravity, at rest at y = 50) whose orbit camera looks along +Z from
// `distance` metres behind the target at (0, 51, 0), pitched `pitch` degrees down.
struct Orbit : vehicletest::Vehicle {
    cameraControl* orbit = nullptr;
    engine::SceneObject* target = nullptr;
    explicit Orbit(float distance = 5.0f, float pitch = 0.0f, Vec3 target_local = {0, 1, 0}) : Vehicle(false) {
        target = &child("target", target_local);
        drive->cams[0]->transform().set_rotation(Quat::euler(pitch, 0, 0));
        orbit = drive->cams[0]->add_component<cameraControl>();
        orbit->car1 = drive;
        orbit->target = target;
        orbit->distance = distance;
    }
    Vec3 camera() const { return main_camera->transform().position(); }
    float camera_distance() const { return engine::distance(camera(), target->transform().position()); }
    void step(int n = 1) { frames(n, kStep); }
    // Where the camera sits with nothing in the way (the orbit alone), after settling.
    Vec3 settle() {
        step(100);
        return camera();
    }
};

// A static box of `layer`, or a free body's box when `body` is set.
engine::SceneObject& obstacle(Orbit& w, const std::string& name, Vec3 at, Vec3 size, int layer, bool body = false) {
    engine::SceneObject& o = w.box(name, at, size, layer);
    if (body) o.add_component<physics::Rigidbody>()->use_gravity = false;
    return o;
}

TEST(OrbitCameraObstacles, WhatIsBehindTheVehiclePullsTheCameraInOrNot) {
    struct Case {
        const char* name;
        int layer;
        bool body;
        bool pulls_in;
    };
    // A 0.5 m slab across the view with its near face 3 m behind the target: the sphere
    // (0.3 m) meets it 2.7 m out and the camera settles 0.5 m in front of that.
    const Case cases[] = {{"a wall", layers::kWorld, false, true},
                          {"cover", layers::kCover, false, true},
                          {"terrain", layers::kTerrain, false, true},
                          {"another vehicle", layers::kVehicle, true, true},
                          {"a soldier", layers::kNpc, true, false},
                          {"the player", layers::kPlayer, true, false},
                          {"a head", layers::kHead, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Orbit w;
        EXPECT_NEAR(w.settle().z, -5.0f, 1e-3f);
        obstacle(w, "obstacle", {0, 51, -3.25f}, {10, 10, 0.5f}, c.layer, c.body);
        w.step();
        // At once: never further out than where the sphere met the obstacle.
        if (c.pulls_in) {
            EXPECT_GE(w.camera().z, -2.7f - 1e-3f);
        }
        w.step(100);
        EXPECT_NEAR(w.camera_distance(), c.pulls_in ? 2.2f : 5.0f, 0.01f);
        // Only the distance gives way: the camera still looks at the target along the orbit.
        EXPECT_NEAR(w.camera().x, 0.0f, 1e-4f);
        EXPECT_NEAR(w.camera().y, 51.0f, 1e-4f);
        EXPECT_NEAR(engine::angle(w.main_camera->transform().rotation(), Quat::identity()), 0.0f, 0.01f);
    }
}

TEST(OrbitCameraObstacles, ASlopeBehindKeepsTheCameraOnItsNearSide) {
    // The camera looks down 14 degrees from 16 m; a hillside behind rises 30 degrees steeper
    // than its line and crosses it 9 m out.
    Orbit w(16.0f, 14.0f);
    const Vec3 from = w.target->transform().position();
    const Vec3 away = (w.settle() - from).normalized();
    EXPECT_NEAR(w.camera_distance(), 16.0f, 1e-3f);
    const Vec3 right = Vec3::right();
    const Vec3 normal = Quat::angle_axis(30.0f, right) * engine::cross(right, away).normalized();
    ASSERT_GT(normal.y, 0.0f);
    ASSERT_LT(engine::dot(normal, away), 0.0f); // past the crossing the line is under ground
    const Vec3 crossing = from + away * 9.0f;
    engine::SceneObject& hill = obstacle(w, "hill", crossing - normal * 0.5f, {40, 1, 40}, layers::kTerrain);
    hill.transform().set_rotation(Quat::from_to_rotation(Vec3::up(), normal));
    for (int i = 0; i < 60; ++i) {
        w.step();
        // In front of the ground, by at least the sphere, from the very first frame.
        EXPECT_GE(engine::dot(w.camera() - crossing, normal), 0.3f - 1e-3f) << "frame " << i;
    }
    EXPECT_LT(w.camera_distance(), 9.0f);
}

TEST(OrbitCameraObstacles, ItsOwnBodyNeverPullsTheCameraIn) {
    // The target sits 1 m in front of the body's nose, so the line to the camera 8 m behind
    // runs through the body from end to end.
    Orbit w(8.0f, 0.0f, {0, 0, 3});
    EXPECT_NEAR(w.settle().z, -5.0f, 1e-3f);
    EXPECT_FLOAT_EQ(w.orbit->obstacle_offset(), 0.0f);
}

TEST(OrbitCameraObstacles, ClearSpaceLetsTheCameraGlideBackOut) {
    Orbit w;
    w.settle();
    engine::SceneObject& wall = obstacle(w, "wall", {0, 51, -3.25f}, {10, 10, 0.5f}, layers::kWorld);
    w.step(100);
    ASSERT_NEAR(w.camera_distance(), 2.2f, 0.01f);
    wall.set_active(false);
    // Out again smoothly, never past the orbit's own distance, and all the way back.
    float last = w.camera_distance();
    for (int i = 0; i < 150; ++i) {
        w.step();
        const float d = w.camera_distance();
        EXPECT_GE(d, last - 1e-5f) << "frame " << i;
        EXPECT_LE(d - last, 0.25f) << "frame " << i; // a glide, not a jump
        EXPECT_LE(d, 5.0f + 1e-4f) << "frame " << i;
        last = d;
    }
    EXPECT_NEAR(last, 5.0f, 1e-3f);
    EXPECT_FLOAT_EQ(w.orbit->obstacle_offset(), 0.0f);
}

TEST(OrbitCameraObstacles, ZoomingInWhilePulledInNeverPassesTheTarget) {
    Orbit w;
    w.settle();
    obstacle(w, "wall", {0, 51, -3.25f}, {10, 10, 0.5f}, layers::kWorld);
    w.step(100);
    // The zoom brings the orbit to 1 m, nearer than the wall's correction left it.
    input::set_scripted_axis("Mouse ScrollWheel", 10.0f);
    w.step(4);
    input::set_scripted_axis("Mouse ScrollWheel", 0.0f);
    ASSERT_NEAR(w.orbit->orbit_distance(), 1.0f, 1e-4f);
    for (int i = 0; i < 150; ++i) {
        w.step();
        EXPECT_LE(w.camera().z, 1e-4f) << "frame " << i;
    }
    EXPECT_NEAR(w.camera_distance(), 1.0f, 1e-3f);
}

TEST(OrbitCameraObstacles, BumpyGroundDoesNotShakeTheCamera) {
    // A hillside behind, from 4 m out on, that the camera's line meets at a grazing 3 degrees
    // 14 m out, while the suspension bobs the target 4 cm up and down five times a second:
    // where the sphere meets the ground then swings by more than a metre from frame to frame.
    Orbit w(16.0f, 14.0f);
    const Vec3 from = w.target->transform().position();
    const Vec3 away = (w.settle() - from).normalized();
    const Vec3 right = Vec3::right();
    const Vec3 normal = Quat::angle_axis(3.0f, right) * engine::cross(right, away).normalized();
    const Vec3 crossing = from + away * 14.0f;
    engine::SceneObject& hill = obstacle(w, "hill", crossing - normal * 0.5f, {20, 1, 20}, layers::kTerrain);
    hill.transform().set_rotation(Quat::from_to_rotation(Vec3::up(), normal));
    w.step(50);

    std::vector<float> camera, ground;
    for (int i = 0; i < 150; ++i) {
        const float bob = 0.04f * std::sin(2.0f * 3.14159265f * 5.0f * static_cast<float>(i * kStep));
        w.target->transform().set_local_position({0, 1 + bob, 0});
        w.step();
        camera.push_back(w.camera_distance());
        physics::RaycastHit hit;
        const Vec3 t = w.target->transform().position();
        ground.push_back(w.physics.sphere_cast(t, 0.3f, away, 16.0f, hit, physics::kAllLayers, w.body) ? hit.distance : 16.0f);
        EXPECT_GE(engine::dot(w.camera() - crossing, normal), 0.3f - 1e-3f) << "frame " << i;
    }
    // Over the last second, once settled: the ground's swing against the camera's.
    auto swing = [](const std::vector<float>& v) {
        const auto [lo, hi] = std::minmax_element(v.end() - 50, v.end());
        return *hi - *lo;
    };
    EXPECT_GT(swing(ground), 1.0f); // the fixture really is bumpy
    EXPECT_LT(swing(camera), 0.15f); // as steady as the bus it follows
}

} // namespace
