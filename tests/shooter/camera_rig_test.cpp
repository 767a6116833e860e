// The camera rig's mode switching, follow point, landing state and wall avoidance.

#include <cmath>

#include "shooter/range_fixture.h"
#include "platform/engine/scene_object.h"

namespace {

using engine::Vec3;
using rangetest::Range;

// The tap toggles the mode, so the rig must be in first person when this is called. The default
// wait of 2 s is 128 frames, enough for the outward glide to settle.
void enter_third_person(Range& r, double settle_seconds = 2.0) {
    r.tap("Camera");
    r.seconds(settle_seconds);
}

TEST(CameraRig, ClampAngleTakesTheRemainderThenClamps) {
    // The remainder by 360 comes first: 725 becomes 5, which lies within -25..85 and stays.
    // Clamping first would give 85 instead. In the same way 370 gives 10, not the limit of 360,
    // and the sign is kept, so -370 gives -10.
    struct Case {
        float angle, min, max, expected;
    } cases[] = {
        {30, -25, 85, 30}, {100, -25, 85, 85}, {-40, -25, 85, -25}, {370, -360, 360, 10}, {-370, -360, 360, -10},
        {725, -25, 85, 5},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CameraControl::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
}

// A short press and release is also what leads back out of third person, so the release that
// belongs to the entering press must not count. The three frames after it give a mistaken switch
// time to show in tpSwitching.
TEST(CameraRig, PressEntersThirdPersonAndItsReleaseDoesNotSwitchBack) {
    Range r;
    r.start();
    r.hold("Camera");
    r.step();
    EXPECT_TRUE(r.rig->thirdPersonActive) << "the press itself enters third person";
    r.hold("Camera", false);
    r.step(3);
    EXPECT_TRUE(r.rig->thirdPersonActive);
    EXPECT_FALSE(r.rig->tpSwitching);
    EXPECT_TRUE(r.look->third_person);
}

TEST(CameraRig, EnteringStartsCloseAndGlidesOut) {
    Range r;
    r.start();
    r.tap("Camera");
    // The target distance is set at once, while smoothedDistance starts small and moves towards
    // it. After 2 s it has come to rest near 6.5.
    EXPECT_NEAR(r.rig->zoomDistance, 0.65f * r.rig->maxZoom, 1e-4f);
    EXPECT_LT(r.rig->smoothedDistance, 2.0f);
    r.seconds(2);
    EXPECT_NEAR(r.rig->smoothedDistance, 6.5f, 0.05f);
}

// A tap in third person glides back into the head and lands in first person once the
// distance falls under tpModeSwitchZoomDist + 0.2; with allowFirstPerson off it does nothing.
TEST(CameraRig, TapSwitchesBackNearTheSwitchDistance) {
    for (bool allow_first : {true, false}) {
        SCOPED_TRACE(allow_first ? "first person allowed" : "first person not allowed");
        Range r;
        r.rig->allowFirstPerson = allow_first;
        r.start();
        enter_third_person(r);
        r.tap("Camera");
        // tap() clears the button only after its frame has run, so the rig first sees the release
        // in this step, and that is when the switch back begins.
        r.step(); // the release
        EXPECT_EQ(r.rig->tpSwitching, allow_first);
        // Landing resets smoothedDistance to 0, so the loop saves the value before each step. When
        // it ends, last_distance is the distance one frame before the landing. The limit of 300
        // frames, about 4.7 s, ends the loop when the rig stays in third person.
        float last_distance = r.rig->smoothedDistance;
        for (int i = 0; i < 300 && r.rig->thirdPersonActive; ++i) {
            last_distance = r.rig->smoothedDistance;
            r.step();
        }
        if (!allow_first) {
            EXPECT_TRUE(r.rig->thirdPersonActive);
            continue;
        }
        EXPECT_FALSE(r.rig->thirdPersonActive);
        EXPECT_FALSE(r.rig->tpSwitching);
        EXPECT_GE(last_distance, r.rig->tpModeSwitchZoomDist + 0.2f) << "it did not finish early";
        EXPECT_LT(last_distance, r.rig->tpModeSwitchZoomDist + 0.6f) << "it finished near the switch distance";
        EXPECT_FLOAT_EQ(r.rig->smoothedDistance, 0.0f);
        // The look component takes over the new mode one frame after the rig has landed.
        r.step();
        EXPECT_FALSE(r.look->third_person);
        EXPECT_TRUE(r.look->enabled());
    }
}

TEST(CameraRig, HoldingTheToggleOrbitsAndScrollZoomsOnlyThen) {
    Range r;
    r.start();
    enter_third_person(r);
    const float before = r.rig->zoomDistance;
    // The axis is set once and stays at 0.2 for the rest of the test, so the same scroll is first
    // ignored and then acts as soon as the button is held.
    r.axis("Mouse Scroll Wheel", 0.2f);
    r.step(5);
    EXPECT_FLOAT_EQ(r.rig->zoomDistance, before) << "not orbiting: the wheel does nothing";
    r.hold("Camera");
    // 0.3 s is 19 frames, long enough for the press to count as a hold that orbits and not as a
    // tap.
    r.seconds(0.3);
    EXPECT_TRUE(r.rig->rotating);
    EXPECT_LT(r.rig->zoomDistance, before);
    r.seconds(3);
    EXPECT_FLOAT_EQ(r.rig->zoomDistance, r.rig->minZoom) << "clamped";
    r.hold("Camera", false);
    r.step();
    EXPECT_TRUE(r.rig->thirdPersonActive) << "a long hold is no tap";
    EXPECT_FALSE(r.rig->rotating);
}

// Readiness is counted from weapon_switch_time and takes 1 s here. The first wait is 58 frames,
// about 0.91 s, and the second adds 13 for about 1.11 s, so the two checks stand on either side of
// the limit.
TEST(CameraRig, ScopedZoomDropsToFirstPersonOnlyOnceReady) {
    Range r;
    shooter::Weapon& w = *r.inventory->weapon_in_slot(0);
    w.first_person_zoom_in_third_person = true;
    w.ready_time = 1.0f;
    r.start();
    enter_third_person(r, 0.5);
    // The countdown is restarted here because the frames spent on starting and entering third
    // person would otherwise already count towards the 1 s.
    r.inventory->weapon_switch_time = r.now(); // just drawn
    r.hold("Fire2");
    r.seconds(0.9);
    EXPECT_TRUE(r.controller->zoomed);
    EXPECT_TRUE(r.rig->thirdPersonActive) << "not ready yet";
    r.seconds(0.2);
    EXPECT_FALSE(r.rig->thirdPersonActive);
    EXPECT_TRUE(r.rig->tpScopeState);
    // The rig changes mode first; the look component follows in the next frame.
    r.step();
    EXPECT_FALSE(r.look->third_person) << "the first-person pass ran";
    r.hold("Fire2", false);
    r.step(2);
    EXPECT_TRUE(r.rig->thirdPersonActive) << "unzooming returns to third person";
    EXPECT_FALSE(r.rig->tpScopeState);
}

TEST(CameraRig, ScopesStillWorkWithThirdPersonToggleOff) {
    Range r;
    r.inventory->weapon_in_slot(0)->first_person_zoom_in_third_person = true;
    r.rig->allowThirdPerson = false;
    r.start();
    r.tap("Camera");
    EXPECT_FALSE(r.rig->thirdPersonActive) << "the toggle is ignored";
    // The toggle is refused, so the flag is written directly. The scope must be able to force
    // first person even when allowThirdPerson is off.
    r.rig->thirdPersonActive = true; // put in third person by another part
    // The fixture's weapons are ready after 0.25 s, so half a second rules out readiness as a
    // reason for the scope to wait.
    r.seconds(0.5);
    r.hold("Fire2");
    r.seconds(0.5);
    EXPECT_FALSE(r.rig->thirdPersonActive) << "a scope still forces first person";
}

// A wall behind the player pulls the camera in front of it at once (to within 0.5 of the
// corrected distance); a wall tagged "Usable" or "NoHitMark" does not.
TEST(CameraRig, WallAvoidanceKeepsTheCameraInFrontOfAWall) {
    for (const char* tag : {"Untagged", "Usable", "NoHitMark"}) {
        SCOPED_TRACE(tag);
        Range r;
        // The wall is centred at z = -3 and 0.4 thick, so its faces are at -2.8 and -3.2. The
        // player stands at the origin with the camera behind on negative z, which makes those two
        // numbers the limits checked below.
        engine::SceneObject& wall = r.box("Wall", {0, 2, -3}, {20, 4, 0.4f}, 10);
        wall.set_tag(tag);
        r.start();
        enter_third_person(r);
        const float z = r.camera->transform().position().z;
        if (std::string(tag) == "Untagged") {
            EXPECT_GT(z, -2.8f) << "in front of the wall's face";
            EXPECT_LT(r.rig->currentDistance, 0.0f);
        } else {
            EXPECT_LT(z, -3.2f) << "behind the wall, which does not count";
        }
    }
}

TEST(CameraRig, PauseFreezesTheCameraButNotTheLandingState) {
    Range r;
    r.start();
    r.seconds(1);
    EXPECT_TRUE(r.rig->landState);
    const Vec3 before = r.camera->transform().position();
    r.engine.time().set_time_scale(0.0f);
    // Moving the player while time stands still would drag along a camera that still followed, so
    // an unchanged position shows the freeze.
    r.player->transform().set_position({3, 0, 3});
    r.walker->falling_distance = 5.0f; // as if falling when the pause came
    r.step(10);
    EXPECT_EQ(r.camera->transform().position(), before);
    EXPECT_FALSE(r.rig->landState) << "the landing state still updates";
    r.walker->falling_distance = 0.0f;
    r.step();
    EXPECT_TRUE(r.rig->landState);
}

// After a teleport the camera follows without smoothing for 0.75 s (and the landing dip
// does not reach the weapon); later it smooths again.
TEST(CameraRig, TeleportFollowsUnsmoothedForThreeQuarterSeconds) {
    Range r;
    r.start();
    r.seconds(1);
    r.walker->teleport({10, 0, 0}, 0.0f);
    // Starting a dip now makes the zero jump_amount below meaningful; with no landing under way it
    // could be zero anyway.
    r.rig->landStartTime = r.now(); // a landing dip would be running now
    r.step();
    EXPECT_NEAR(r.camera->transform().position().x, 10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(r.sights->jump_amount, 0.0f);
    // Twenty frames last about 0.31 s, well inside the 0.75 s window. The player moves 0.2 in
    // each, so a smoothed camera would trail by far more than the 0.001 allowed.
    for (int i = 0; i < 20; ++i) {
        r.player->transform().set_position(r.player->transform().position() + Vec3{0.2f, 0, 0});
        r.step();
        EXPECT_NEAR(r.camera->transform().position().x, r.player->transform().position().x, 1e-3f) << i;
    }
    // This runs past the end of the window, so the jump of 2 that follows must leave the camera
    // more than 0.5 behind after one frame.
    r.seconds(1);
    r.player->transform().set_position(r.player->transform().position() + Vec3{2, 0, 0});
    r.step();
    EXPECT_LT(r.camera->transform().position().x, r.player->transform().position().x - 0.5f) << "smoothed again";
}

TEST(CameraRig, RollReturnsAtRate32DuringTheFirstSecond) {
    Range r;
    r.start();
    EXPECT_FLOAT_EQ(r.rig->returnSpeedAmt, 32.0f);
    // start() has run 3 frames and this adds 70, about 1.14 s in all, just beyond the first
    // second. From then on the rate comes from the sights.
    r.seconds(1.1);
    EXPECT_FLOAT_EQ(r.rig->returnSpeedAmt, r.sights->roll_return_speed);
}

} // namespace
