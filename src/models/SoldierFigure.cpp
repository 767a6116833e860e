/*
 * Builds a jointed soldier from simple shapes and moves him by code, without a skeleton or an
 * animator. rebuild makes the legs, upper body and arms, keeps references to the joints, and then
 * sets the arms and rifle by the name of the pose. After that on_frame advances the clock and
 * moves those joints: a walk swings the limbs, while other poses only raise and lower the upper
 * body. The hips hang on the holder and not on the upper body, so this rise and fall leaves the
 * feet where they are.
 */
#include "models/SoldierFigure.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

using engine::SceneObject;
using engine::Vec3;
namespace pal = model_parts::palette;

namespace {

// Tied to the offsets in build_leg: the boot's sole is 0.88 + 0.07 = 0.95 below the hip, which
// puts it exactly at the object's origin. Change one and the other has to follow.
constexpr float kHipHeight = 0.95f;     // metres above the feet
constexpr float kShoulderHeight = 0.5f; // above the upper body's origin (the waist)
constexpr float kWaistHeight = 0.98f;


// Spreads the breathing and walking phases of figures built one after another.
float next_phase() {
    // The count runs across all figures and also goes up on each rebuild: the first three builds
    // start at 0, 0.73 and 1.46 seconds. In a one second stride that is 0, 0.73 and 0.46 of the
    // way through.
    static int count = 0;
    return static_cast<float>(count++) * 0.73f;
}

} // namespace

void SoldierFigure::on_created() { rebuild(); }

void SoldierFigure::rebuild() {
    using namespace model_parts;
    SceneObject& holder = fresh_holder(object(), "Soldier");
    clock_ = next_phase();
    const engine::Color uniform = uniform_color;
    const engine::Color vest = model_parts::shade(uniform, 0.72f);

    build_leg(holder, -1);
    build_leg(holder, 1);

    SceneObject& upper = add_group(holder, "UpperBody", {0, kWaistHeight, 0});
    upper_body_ = &upper;
    add_box(upper, "Pelvis", {0, 0.0f, 0}, {0.36f, 0.2f, 0.22f}, uniform);
    add_box(upper, "Belt", {0, 0.08f, 0}, {0.38f, 0.06f, 0.24f}, pal::kBlack);
    add_box(upper, "Torso", {0, 0.32f, 0}, {0.40f, 0.46f, 0.23f}, uniform);
    add_box(upper, "Vest", {0, 0.32f, 0.005f}, {0.43f, 0.36f, 0.27f}, vest);
    add_box(upper, "PouchL", {-0.1f, 0.2f, 0.145f}, {0.1f, 0.1f, 0.05f}, model_parts::shade(vest, 0.85f));
    add_box(upper, "PouchR", {0.1f, 0.2f, 0.145f}, {0.1f, 0.1f, 0.05f}, model_parts::shade(vest, 0.85f));
    add_box(upper, "Pack", {0, 0.34f, -0.2f}, {0.32f, 0.38f, 0.16f}, model_parts::shade(uniform, 0.8f));
    add_box(upper, "Neck", {0, 0.6f, 0}, {0.1f, 0.08f, 0.1f}, pal::kSkin);
    add_part(upper, "Head", "sphere", {0, 0.71f, 0}, {0.21f, 0.24f, 0.22f}, pal::kSkin);
    add_part(upper, "Helmet", "sphere", {0, 0.77f, -0.005f}, {0.27f, 0.2f, 0.29f}, model_parts::shade(uniform, 0.85f));
    add_part(upper, "Brim", "cylinder", {0, 0.74f, 0}, {0.29f, 0.03f, 0.31f}, model_parts::shade(uniform, 0.7f));
    add_box(upper, "Strap", {0, 0.66f, 0.09f}, {0.16f, 0.02f, 0.02f}, pal::kBlack);
    build_arm(upper, -1);
    build_arm(upper, 1);

    // Cleared first because an earlier build may have been walking. The legs need no such reset,
    // as they were just made anew with straight joints.
    walking_ = false;
    if (pose == "stand") {
        build_rifle(upper, {0.0f, 0.34f, -0.31f}, {0, 0, 60}); // slung across the back
        set_arm(-1, {0, 0, -6}, {-8, 0, 0});
        set_arm(1, {0, 0, 6}, {-8, 0, 0});
    } else if (pose == "salute") {
        build_rifle(upper, {0.0f, 0.34f, -0.31f}, {0, 0, 60});
        set_arm(-1, {0, 0, -5}, {-5, 0, 0});
        // Upper arm out to the side and forward, forearm folded up to the helmet's brim.
        set_arm(1, {-50, -90, 120}, {-120, 0, 0});
    } else if (pose == "aim") {
        // Rifle at the right shoulder, both hands on it, head down behind the sights.
        build_rifle(upper, {0.13f, 0.5f, 0.32f}, {});
        // The arms are posed by angles and are not attached to the rifle, so moving the rifle
        // means finding new angles for both of them.
        set_arm(1, {0, -45, 30}, {-120, 0, 0});
        set_arm(-1, {-70, -15, 50}, {-20, 0, 0});
    } else if (pose == "walk") {
        build_rifle(upper, {0.0f, 0.34f, -0.31f}, {0, 0, 60});
        // No arm angles are set here, since on_frame writes both arms on every walking frame.
        walking_ = true;
    } else {
        engine::log_warning("SoldierFigure on \"" + object().name() + "\": unknown pose \"" + pose +
                            "\", standing instead");
        build_rifle(upper, {0.0f, 0.34f, -0.31f}, {0, 0, 60});
    }
    on_frame(); // the first pose before any frame draws
}

void SoldierFigure::build_leg(SceneObject& holder, int side) {
    using namespace model_parts;
    const float x = 0.11f * static_cast<float>(side);
    // The whole leg is rigid and turns about this one joint; there is no knee joint, and the shape
    // of that name is only a pad. The left side, -1, is stored at index 0 and the right side at
    // index 1, which on_frame relies on.
    SceneObject& hip = add_group(holder, side < 0 ? "HipL" : "HipR", {x, kHipHeight, 0});
    hips_[side < 0 ? 0 : 1] = &hip;
    add_box(hip, "Thigh", {0, -0.23f, 0}, {0.17f, 0.48f, 0.19f}, uniform_color);
    add_box(hip, "Shin", {0, -0.62f, 0}, {0.15f, 0.38f, 0.17f}, uniform_color);
    add_box(hip, "Boot", {0, -0.88f, 0.04f}, {0.15f, 0.14f, 0.29f}, pal::kBlack);
    add_box(hip, "Knee", {0, -0.44f, 0.09f}, {0.14f, 0.1f, 0.04f}, model_parts::shade(uniform_color, 0.7f));
}

void SoldierFigure::build_arm(SceneObject& upper, int side) {
    using namespace model_parts;
    const int i = side < 0 ? 0 : 1;
    const float x = 0.26f * static_cast<float>(side);
    SceneObject& shoulder = add_group(upper, side < 0 ? "ShoulderL" : "ShoulderR", {x, kShoulderHeight, 0});
    shoulders_[i] = &shoulder;
    add_part(shoulder, "UpperArm", "capsule", {0, -0.15f, 0}, {0.12f, 0.34f, 0.12f}, uniform_color);
    // The elbow is a child of the shoulder, so its angles are relative to the upper arm and the
    // forearm follows each turn of the shoulder. It sits at -0.29, just inside the upper arm's
    // lower end at -0.32, which leaves no gap.
    SceneObject& elbow = add_group(shoulder, "Elbow", {0, -0.29f, 0});
    elbows_[i] = &elbow;
    add_part(elbow, "Forearm", "capsule", {0, -0.13f, 0}, {0.11f, 0.3f, 0.11f}, uniform_color);
    add_part(elbow, "Hand", "sphere", {0, -0.3f, 0}, {0.09f, 0.1f, 0.09f}, pal::kSkin);
}

// The position given is the middle of the receiver, with the barrel along +Z: the muzzle is 0.36 +
// 0.16 = 0.52 ahead and the butt 0.4 behind. As a child of the upper body the rifle rises and
// falls with it, so no reference to it is kept.
void SoldierFigure::build_rifle(SceneObject& parent, Vec3 position, Vec3 euler) {
    using namespace model_parts;
    SceneObject& rifle = add_group(parent, "Rifle", position, euler);
    add_box(rifle, "Receiver", {0, 0, 0}, {0.05f, 0.09f, 0.42f}, pal::kGunMetal);
    add_rod_z(rifle, "Barrel", {0, 0.015f, 0.36f}, 0.025f, 0.32f, pal::kBlack);
    add_box(rifle, "Stock", {0, -0.02f, -0.3f}, {0.045f, 0.1f, 0.2f}, pal::kOliveDark);
    add_box(rifle, "Magazine", {0, -0.1f, 0.06f}, {0.04f, 0.14f, 0.07f}, pal::kBlack, {-12, 0, 0});
    add_box(rifle, "Sight", {0, 0.07f, 0.0f}, {0.03f, 0.04f, 0.12f}, pal::kBlack);
}

// Angles are in degrees and replace the joint's rotation, so calling this each frame does not add
// up. A joint that is gone is skipped.
void SoldierFigure::set_arm(int side, Vec3 shoulder_euler, Vec3 elbow_euler) {
    const int i = side < 0 ? 0 : 1;
    if (SceneObject* s = shoulders_[i].get()) s->transform().set_local_euler_angles(shoulder_euler);
    if (SceneObject* e = elbows_[i].get()) e->transform().set_local_euler_angles(elbow_euler);
}

void SoldierFigure::on_frame() {
    // With no engine running there is no frame time to read, so the clock stands still and the
    // pose is still applied.
    clock_ += engine::Engine::current() ? engine::time().unscaled_delta_time() : 0.0f;
    SceneObject* upper = upper_body_.get();
    if (!upper) return;
    if (walking_) {
        // One stride a second: legs swing opposite each other, arms opposite their legs.
        const float s = std::sin(clock_ * 2.0f * engine::kPi);
        // A quarter of a second into the stride the sine is 1: the left leg is at 28 degrees and
        // the right at -28, while the arms get 0.8 of that with the signs swapped, -22.4 on the
        // left and 22.4 on the right.
        const float swing = 28.0f * s;
        if (SceneObject* h = hips_[0].get()) h->transform().set_local_euler_angles({swing, 0, 0});
        if (SceneObject* h = hips_[1].get()) h->transform().set_local_euler_angles({-swing, 0, 0});
        set_arm(-1, {-swing * 0.8f, 0, -5}, {-20, 0, 0});
        set_arm(1, {swing * 0.8f, 0, 5}, {-20, 0, 0});
        // The absolute value lifts the body twice per stride, once for each step, from 0.98 up to
        // 1.01 and never below the waist height.
        upper->transform().set_local_position({0, kWaistHeight + 0.03f * std::fabs(s), 0});
    } else {
        // A slow breath every 3.5 s.
        const float breath = std::sin(clock_ * 2.0f * engine::kPi / 3.5f);
        upper->transform().set_local_position({0, kWaistHeight + 0.008f * breath, 0});
    }
}

IRONCONVOY_COMPONENT(SoldierFigure) {
    type.field("uniform_color", &SoldierFigure::uniform_color)
        .field("pose", &SoldierFigure::pose)
        .method("rebuild", &SoldierFigure::rebuild);
}
