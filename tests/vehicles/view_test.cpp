// The orbit camera and the driver's hands.

#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "vehicles/cameraControl.h"
#include "vehicles/hands.h"
#include "vehicles/vehicle_fixture.h"

namespace {

using engine::Quat;
using engine::Vec3;
using vehicletest::Vehicle;

// ClampAngle adds or subtracts 360 at most once before it clamps, so an angle more than one turn
// out of range is not fully wrapped. The -700 case pins this: one fold gives -340, which clamps to
// -20, whereas full wrapping would give 20 and pass through unclamped. By contrast, 400 folds to
// 40 and needs no clamp.
TEST(OrbitCamera, ClampedAngleFoldsOnceThenClamps) {
    struct Case {
        float angle, expected;
    };
    const Case cases[] = {{100, 80}, {-400, -20}, {400, 40}, {-30, -20}, {30, 30}, {-700, -20}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(cameraControl::ClampAngle(c.angle, -20, 80), c.expected) << c.angle;
}

struct Orbiting : Vehicle {
    cameraControl* orbit = nullptr;
    engine::SceneObject* target = nullptr;
    Orbiting() : Vehicle(false) {
        target = &child("target", {0, 1, 0});
        orbit = drive->cams[0]->add_component<cameraControl>();
        orbit->car1 = drive;
        orbit->target = target;
        // With unit speeds, a scripted mouse reading moves the goal by its own size in degrees,
        // which keeps the expected angles easy to work out.
        orbit->xSpeed = 1.0f;
        orbit->ySpeed = 1.0f;
    }
};

// The goal reads 80 straight after the push, but the camera itself only eases towards it. The
// position checks therefore wait for more frames and allow half a degree.
TEST(OrbitCamera, PitchGoalIsClampedAfterTheSmoothing) {
    Orbiting w;
    w.frame();
    input::set_scripted_axis("Mouse Y", -100.0f); // pitch goal pushed to 100
    w.frame();
    EXPECT_FLOAT_EQ(w.orbit->pitch_goal(), 80.0f);
    // A scripted axis keeps its value from frame to frame, so it must be zeroed or every settling
    // frame would push the pitch again.
    input::set_scripted_axis("Mouse Y", 0.0f);
    w.frames(20);
    // The camera settles on the clamped pitch, `distance` behind the target.
    const engine::Transform& cam = w.main_camera->transform();
    EXPECT_NEAR(cam.euler_angles().x, 80.0f, 0.5f);
    EXPECT_NEAR(engine::distance(cam.position(), w.target->transform().position()), 5.0f, 1e-3f);
}

TEST(OrbitCamera, ZoomHasNoBoundsAndPassesThroughTheTarget) {
    Orbiting w;
    w.frame();
    input::set_scripted_axis("Mouse ScrollWheel", 10.0f);
    w.frames(7); // 5 m less 7 x 10 x 0.1 m
    // The held axis takes off 1 m in each of the seven frames, so the distance runs from 5 through
    // zero to -2 with no stop at a minimum.
    EXPECT_NEAR(w.orbit->orbit_distance(), -2.0f, 1e-4f);
    input::set_scripted_axis("Mouse ScrollWheel", 0.0f);
    w.frames(20);
    // A negative distance puts the camera on the target's far side, looking away from it.
    const engine::Transform& cam = w.main_camera->transform();
    const Vec3 to_camera = cam.position() - w.target->transform().position();
    EXPECT_NEAR(to_camera.length(), 2.0f, 1e-3f);
    // The vector runs from target to camera, so a positive dot product means the camera faces
    // away. At a positive distance the sign would be negative.
    EXPECT_GT(engine::dot(to_camera, cam.forward()), 0.0f);
}

TEST(OrbitCamera, LeavesTheMainCameraAloneWhenNotDrivenOrWithoutTarget) {
    // Each pass breaks just one condition: first the target is set but the vehicle is not
    // controlled, then it is controlled but has no target. Either alone must stop the camera from
    // being written.
    for (bool controlled : {false, true}) {
        Orbiting w;
        w.drive->controlled = controlled;
        if (controlled) w.orbit->target = nullptr;
        w.main_camera->transform().set_position({7, 8, 9});
        w.frames(3);
        EXPECT_EQ(w.main_camera->transform().position(), (Vec3{7, 8, 9}));
    }
}

// The arms: a hands component under the vehicle, with ten targets around a wheel.
struct Arms : Vehicle {
    hands* arms = nullptr;
    anim::Animator* animator = nullptr;
    engine::SceneObject* wheel = nullptr;
    // Element 0 is the target that follow_wheel moves and the hand is pinned to. Elements 1 to 4
    // are way-points 2 to 5 on the wheel, so index i holds way-point i + 1.
    engine::SceneObject* right[5] = {};
    engine::SceneObject* left[5] = {};

    Arms() : Vehicle(false) {
        engine::SceneObject& o = *drive->hands;
        animator = o.add_component<anim::Animator>();
        auto controller = std::make_shared<anim::AnimatorController>();
        controller->add_parameter("rightOpen", anim::ParameterType::Bool)
            .add_parameter("leftOpen", anim::ParameterType::Bool)
            .add_state("drive");
        controller->default_state = "drive";
        animator->set_controller(controller);
        arms = o.add_component<hands>();
        wheel = drive->steerWheel.get();
        for (int i = 0; i < 5; ++i) {
            // Every way-point gets its own position and yaw, so picking the wrong one shows up in
            // the checks. The last right one, i = 4, sits at (0.2, 0.04, 0.2) with a yaw of 2
            // degrees.
            right[i] = &target("right" + std::to_string(i + 1), {0.2f, 0.01f * static_cast<float>(i), 0.05f * static_cast<float>(i)});
            left[i] = &target("left" + std::to_string(i + 1), {-0.2f, 0.01f * static_cast<float>(i), 0.05f * static_cast<float>(i)});
        }
        arms->rightIkTarget = right[0];
        arms->rightIkTarget2 = right[1];
        arms->rightIkTarget3 = right[2];
        arms->rightIkTarget4 = right[3];
        arms->rightIkTarget5 = right[4];
        arms->leftIkTarget = left[0];
        arms->leftIkTarget2 = left[1];
        arms->leftIkTarget3 = left[2];
        arms->leftIkTarget4 = left[3];
        arms->leftIkTarget5 = left[4];
        frame();
        o.set_active(true); // the interior view
        frame();
    }
    engine::SceneObject& target(const std::string& name, Vec3 local) {
        engine::SceneObject& o = object(name);
        // Parented first, so that the pose set below is relative to the wheel and the target is
        // carried along when the wheel turns.
        o.transform().set_parent(&wheel->transform(), false);
        o.transform().set_local_position(local);
        o.transform().set_local_rotation(Quat::euler(0, 10.0f * local.z, 0));
        return o;
    }
};

TEST(DriverHands, GripsAlongTheWheelAsItTurns) {
    struct Case {
        const char* name;
        float s;
        bool right_open, left_open;
    };
    // Negative angles steer left and positive ones right. Past the hand-over the open hand changes
    // sides: 75 opens the right, 120 the left.
    const Case cases[] = {{"straight", 0, false, false},
                          {"left a little", -70, false, true},
                          {"right a little", 75, true, false},
                          {"right past the hand-over", 120, false, true},
                          {"far right", 400, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case, because follow_wheel moves the targets and the next case
        // must start from the rest pose.
        Arms w;
        // Rest poses are copied before the call, since element 0 is overwritten by it.
        const Vec3 rest_r = w.right[0]->transform().local_position();
        const Quat rest_r_rot = w.right[0]->transform().local_rotation();
        const Vec3 rest_l = w.left[0]->transform().local_position();
        w.arms->follow_wheel(c.s);
        EXPECT_EQ(w.animator->get_bool("rightOpen"), c.right_open);
        EXPECT_EQ(w.animator->get_bool("leftOpen"), c.left_open);
        const engine::Transform& r = w.right[0]->transform();
        const engine::Transform& l = w.left[0]->transform();
        if (c.s == 0) {
            EXPECT_NEAR(engine::distance(r.local_position(), rest_r), 0.0f, 1e-6f);
            EXPECT_NEAR(engine::distance(l.local_position(), rest_l), 0.0f, 1e-6f);
            EXPECT_FLOAT_EQ(w.arms->rightHandAngle, 0.0f);
            EXPECT_FLOAT_EQ(w.arms->leftHandAngle, 0.0f);
        } else if (c.s == -70) {
            // The right hand twists by 30 degrees and shifts 0.039 m inwards.
            EXPECT_FLOAT_EQ(w.arms->rightHandAngle, 30.0f);
            // The shift grows with the twist at 0.0013 m per degree: 30 degrees give 0.039 m here,
            // and 60 degrees give the 0.078 m expected at 120.
            EXPECT_NEAR(engine::distance(r.local_position(), rest_r - Vec3{0.039f, 0, 0}), 0.0f, 1e-5f);
            // The twist multiplies on the right, so it turns about the target's own axes: minus
            // the hand angle about x and half of it about z.
            EXPECT_NEAR(engine::angle(r.local_rotation(), rest_r_rot * Quat::euler(-30, 0, 15)), 0.0f, 0.05f);
            // The left hand slides a third of the way to way-point 2.
            const Vec3 from = w.wheel->transform().transform_point(rest_l);
            // Both ends are in world space under the same wheel pose, so the result can be
            // compared directly with the hand's world position.
            const Vec3 expected = engine::lerp(from, w.left[1]->transform().position(), 1.0f / 3.0f);
            EXPECT_NEAR(engine::distance(l.position(), expected), 0.0f, 1e-4f);
        } else if (c.s == 75) {
            const Vec3 from = w.wheel->transform().transform_point(rest_r);
            EXPECT_NEAR(engine::distance(r.position(), engine::lerp(from, w.right[1]->transform().position(), 0.5f)),
                        0.0f, 1e-4f);
        } else if (c.s == 120) {
            const engine::Transform& t3 = w.right[2]->transform();
            // Past the hand-over the right hand is placed from way-point 3 instead of its rest
            // pose, and the shift runs along z rather than x.
            EXPECT_NEAR(engine::distance(r.local_position(), t3.local_position() + Vec3{0, 0, 0.078f}), 0.0f, 1e-5f);
            EXPECT_NEAR(engine::angle(r.local_rotation(), t3.local_rotation() * Quat::euler(-60, 0, 30)), 0.0f, 0.05f);
        } else {
            EXPECT_FLOAT_EQ(w.arms->steerangle, 340.0f); // beyond the limit behaves as the limit
            // A second, identically built fixture steered to exactly 340 supplies the expected
            // positions, so the test needs no formula for the far end of the range.
            Arms at_limit;
            at_limit.arms->follow_wheel(340.0f);
            EXPECT_NEAR(engine::distance(r.position(), at_limit.right[0]->transform().position()), 0.0f, 1e-5f);
            EXPECT_NEAR(engine::distance(l.position(), at_limit.left[0]->transform().position()), 0.0f, 1e-5f);
        }
    }
}

TEST(DriverHands, HiddenArmsLeaveTargetsAndFlagsAlone) {
    Arms w;
    w.drive->hands->set_active(false); // back to the outside view
    const Vec3 before = w.right[0]->transform().position();
    w.drive->controlled = false; // keeps the wheel angle where the test puts it
    // With the arms showing, 120 would carry the right target to way-point 3, so an unchanged
    // position shows that the hidden arms did not follow the wheel.
    w.drive->steerWheelAngle = 120.0f;
    w.frames(2);
    EXPECT_EQ(w.right[0]->transform().position(), before);
    EXPECT_FALSE(w.animator->get_bool("rightOpen"));
}

TEST(DriverHands, TheIkPassPinsBothHandsToTheirTargets) {
    Arms w;
    w.drive->controlled = false;
    w.drive->steerWheelAngle = 75.0f;
    // This frame lets the arms follow the wheel to 75, moving the right target halfway to
    // way-point 2. The goal is thus checked against a moved target, not the rest pose.
    w.frame();
    // Goals are cleared before each pass, so read them inside it: run the pass by hand.
    w.animator->clear_ik_goals();
    w.arms->on_ik(0);
    const auto& right = w.animator->ik_goal(anim::IkGoal::RightHand);
    EXPECT_NEAR(engine::distance(right.position, w.right[0]->transform().position()), 0.0f, 1e-5f);
    // Full weights make the hand take the target's position and rotation outright, with no blend
    // from the animated pose.
    EXPECT_FLOAT_EQ(right.position_weight, 1.0f);
    EXPECT_FLOAT_EQ(right.rotation_weight, 1.0f);
}

} // namespace
