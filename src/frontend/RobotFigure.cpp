/*
 * Builds a robot out of primitives and gives it a slow idle motion. Creation calls rebuild, which
 * hangs the legs on the holder and the arms and head on a body group, and keeps references to body
 * and head. Each frame moves just those two groups, so the arms and head ride along with the body
 * while the legs stay planted.
 */
#include "frontend/RobotFigure.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

using engine::SceneObject;
using engine::Vec3;

namespace {

// Gunmetal rather than black: the cut scene shows the robots against a night street, where
// darker armour read as a black shape.
constexpr engine::Color kArmour = model_parts::rgb(0x4B515B);
constexpr engine::Color kJoint = model_parts::rgb(0x26292E);
constexpr engine::Color kPlate = model_parts::rgb(0x6B727D);
constexpr engine::Color kTrim = model_parts::rgb(0x5A1E1A);
// Shared by rebuild and on_frame so that the bob stays centred on the built height. The thighs
// reach up to 1.06 and the hips down to 0.96, so the small bob opens no gap between them.
constexpr float kWaist = 1.05f;

// Gives successive calls 0, 1.37, 2.74 and so on, so robots created together do not move in step.
// A rebuild draws a new phase too.
float next_phase() {
    static int count = 0;
    return static_cast<float>(count++) * 1.37f;
}

} // namespace

void RobotFigure::on_created() { rebuild(); }

void RobotFigure::rebuild() {
    using namespace model_parts;
    SceneObject& holder = fresh_holder(object(), "Robot");
    clock_ = next_phase();

    // Side -1 gives the left leg at x -0.17 and side 1 the right leg at 0.17.
    for (int side = -1; side <= 1; side += 2) {
        const float x = 0.17f * static_cast<float>(side);
        SceneObject& leg = add_group(holder, side < 0 ? "LegL" : "LegR", {x, 0, 0});
        add_box(leg, "Foot", {0, 0.07f, 0.06f}, {0.22f, 0.14f, 0.38f}, kJoint);
        add_box(leg, "Shin", {0, 0.36f, 0}, {0.18f, 0.46f, 0.2f}, kArmour);
        add_box(leg, "ShinPlate", {0, 0.4f, 0.1f}, {0.14f, 0.32f, 0.04f}, kPlate);
        add_part(leg, "Knee", "sphere", {0, 0.62f, 0.02f}, {0.17f, 0.17f, 0.17f}, kJoint);
        add_box(leg, "Thigh", {0, 0.86f, 0}, {0.2f, 0.4f, 0.22f}, kArmour);
    }

    // Parts of the body are measured from the waist: the chest at 0.46 sits 1.51 above the robot's
    // origin.
    SceneObject& body = add_group(holder, "Body", {0, kWaist, 0});
    body_ = &body;
    add_box(body, "Hips", {0, 0, 0}, {0.5f, 0.18f, 0.28f}, kJoint);
    add_box(body, "Abdomen", {0, 0.16f, 0}, {0.34f, 0.2f, 0.24f}, kJoint);
    add_box(body, "Chest", {0, 0.46f, 0}, {0.66f, 0.44f, 0.36f}, kArmour);
    add_box(body, "ChestPlate", {0, 0.48f, 0.19f}, {0.46f, 0.3f, 0.04f}, kPlate);
    // The chest plate's front lies at 0.19 + 0.02 = 0.21, so the core, centred at 0.215, stands
    // out from it instead of being buried.
    add_glow(body, "Core", "sphere", {0, 0.48f, 0.215f}, {0.1f, 0.1f, 0.03f}, eye_color);
    add_box(body, "Stripe", {0, 0.28f, 0.181f}, {0.5f, 0.04f, 0.02f}, kTrim);
    add_box(body, "Backpack", {0, 0.48f, -0.24f}, {0.44f, 0.36f, 0.14f}, kJoint);
    add_rod(body, "Antenna", {0.16f, 0.86f, -0.26f}, 0.02f, 0.5f, kJoint, false);

    for (int side = -1; side <= 1; side += 2) {
        const float x = 0.42f * static_cast<float>(side);
        // The group's origin is the shoulder, so the tilt turns the whole arm about that joint;
        // the gun arm is tilted further than the claw arm.
        SceneObject& arm = add_group(body, side < 0 ? "ArmL" : "ArmR", {x, 0.58f, 0}, {side < 0 ? -8.0f : -35.0f, 0, 0});
        add_part(arm, "Shoulder", "sphere", {0, 0, 0}, {0.28f, 0.26f, 0.3f}, kPlate);
        add_box(arm, "UpperArm", {0, -0.24f, 0}, {0.15f, 0.36f, 0.16f}, kArmour);
        add_part(arm, "Elbow", "sphere", {0, -0.44f, 0}, {0.13f, 0.13f, 0.13f}, kJoint);
        if (side < 0) {
            add_box(arm, "Forearm", {0, -0.62f, 0.02f}, {0.16f, 0.32f, 0.18f}, kArmour);
            add_box(arm, "Claw", {0, -0.82f, 0.02f}, {0.14f, 0.1f, 0.14f}, kJoint);
        } else {
            // The right forearm is a gun: a thick barrel with a glowing muzzle.
            add_box(arm, "Cannon", {0, -0.64f, 0.04f}, {0.2f, 0.36f, 0.22f}, kJoint);
            add_rod(arm, "Barrel", {0, -0.9f, 0.04f}, 0.09f, 0.22f, kPlate, false);
            // The barrel ends at -0.9 - 0.11 = -1.01, which puts the glowing disc just past its
            // tip.
            add_glow(arm, "Muzzle", "cylinder", {0, -1.015f, 0.04f}, {0.06f, 0.01f, 0.06f}, eye_color);
        }
    }

    SceneObject& head = add_group(body, "Head", {0, 0.76f, 0.02f});
    head_ = &head;
    add_box(head, "Neck", {0, -0.04f, 0}, {0.14f, 0.1f, 0.14f}, kJoint);
    add_box(head, "Skull", {0, 0.11f, 0}, {0.3f, 0.24f, 0.3f}, kArmour);
    add_box(head, "Jaw", {0, 0.0f, 0.08f}, {0.24f, 0.06f, 0.16f}, kJoint);
    add_box(head, "Visor", {0, 0.13f, 0.15f}, {0.26f, 0.09f, 0.02f}, kJoint);
    // The visor's front is at 0.16; eyes centred at 0.162 show in front of it.
    add_glow(head, "EyeL", "box", {-0.065f, 0.13f, 0.162f}, {0.07f, 0.035f, 0.01f}, eye_color);
    add_glow(head, "EyeR", "box", {0.065f, 0.13f, 0.162f}, {0.07f, 0.035f, 0.01f}, eye_color);
    add_box(head, "Crest", {0, 0.25f, -0.02f}, {0.06f, 0.05f, 0.28f}, kPlate);
    // Poses the new parts at once, which is why body_ and head_ must be set by now.
    on_frame();
}

void RobotFigure::on_frame() {
    // Without an engine the clock stands still, so rebuild can still pose the figure. Unscaled
    // time keeps the robot moving while the game is paused.
    clock_ += engine::Engine::current() ? engine::time().unscaled_delta_time() : 0.0f;
    if (SceneObject* head = head_.get())
        head->transform().set_local_euler_angles({0, 25.0f * std::sin(clock_ * 0.9f), 0});
    if (SceneObject* body = body_.get())
        body->transform().set_local_position({0, kWaist + 0.012f * std::sin(clock_ * 2.2f), 0});
}

// The eye colour is read only while building, so a change shows after the next rebuild.
IRONCONVOY_COMPONENT(RobotFigure) {
    type.field("eye_color", &RobotFigure::eye_color).method("rebuild", &RobotFigure::rebuild);
}
