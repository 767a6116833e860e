#include "models/HeldGunModel.h"

#include <algorithm>
#include <string>

#include "models/GunShapes.h"
#include "models/ModelParts.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/shooter/weapon.h"

namespace pal = model_parts::palette;

namespace {

// Real lengths, metres, of the shop's guns in the shop's order.
constexpr float kLengths[gun_shapes::kGunCount] = {0.21f, 0.55f, 0.9f, 1.0f, 1.2f, 1.05f, 0.8f, 1.1f};
// Where the shooting hand holds each gun, as a fraction of its half length behind the centre.
constexpr float kGrip[gun_shapes::kGunCount] = {0.5f, 0.25f, 0.35f, 0.35f, 0.5f, 0.45f, 0.32f, 0.0f};

// How big each gun's flash is: small from the pistol, smaller still through the SMG's
// suppressor, largest from the shotgun and the launchers.
constexpr float kFlashSizes[gun_shapes::kGunCount] = {0.6f, 0.45f, 0.85f, 1.1f, 1.0f, 1.0f, 0.8f, 1.2f};

// A muzzle flash with its back on the muzzle face at `muzzle`: a hot core, a plume ahead of
// it (what shows from the side) and a star of thin petals round it (what shows from behind).
// Narrow petals in four directions read as a burst whichever way the weapon turns them; wide
// bars read as orange squares.
engine::SceneObject& build_flash(engine::SceneObject& holder, engine::Vec3 muzzle, float size) {
    using namespace model_parts;
    const engine::Color hot = rgb(0xFFF2C0), warm = rgb(0xFFD27A), deep = rgb(0xFFB347);
    engine::SceneObject& flash = add_group(holder, "MuzzleFlash", muzzle + engine::Vec3{0, 0, 0.03f * size});
    add_glow(flash, "Core", "sphere", {}, engine::Vec3{0.045f, 0.045f, 0.06f} * size, hot);
    add_glow(flash, "Plume", "sphere", {0, 0, 0.07f * size}, engine::Vec3{0.035f, 0.035f, 0.15f} * size, warm);
    add_glow(flash, "Star", "quad", {}, engine::Vec3{0.13f * size, 0.024f * size, 1}, warm);
    add_glow(flash, "Star2", "quad", {}, engine::Vec3{0.024f * size, 0.13f * size, 1}, deep);
    add_glow(flash, "Spark", "quad", {}, engine::Vec3{0.08f * size, 0.016f * size, 1}, warm, {0, 0, 45});
    add_glow(flash, "Spark2", "quad", {}, engine::Vec3{0.08f * size, 0.016f * size, 1}, deep, {0, 0, -45});
    return flash;
}

// The points the soldier's hands take hold of (see shooter::HeldGunPose): the wrist just
// behind and below the grip, the left hand under the fore-end, sliding back at most to
// `back` when the arm is short of `fore`.
void add_hold_points(engine::SceneObject& holder, float fore, float back) {
    model_parts::add_group(holder, "HoldGrip", {0, -0.035f, -0.04f});
    model_parts::add_group(holder, "HoldForeEnd", {0, -0.07f, fore});
    model_parts::add_group(holder, "HoldForeEndBack", {0, -0.07f, back});
}

void build_knife(engine::SceneObject& holder) {
    using namespace model_parts;
    add_box(holder, "Handle", {0, 0, 0.02f}, {0.03f, 0.035f, 0.12f}, pal::kBlack);
    add_box(holder, "Guard", {0, 0, 0.085f}, {0.07f, 0.02f, 0.015f}, pal::kSteelDark);
    add_box(holder, "Blade", {0, 0.005f, 0.18f}, {0.006f, 0.03f, 0.17f}, pal::kSteel);
    add_box(holder, "Tip", {0, 0.012f, 0.275f}, {0.006f, 0.016f, 0.03f}, pal::kSteel, {10, 0, 0});
}

// A sleeve from `hand` back towards `elbow`, with the glove at the hand.
void add_arm(engine::SceneObject& holder, const char* name, engine::Vec3 hand, engine::Vec3 elbow) {
    using namespace model_parts;
    const engine::Vec3 along = elbow - hand;
    engine::SceneObject& sleeve = add_part(holder, std::string(name) + "Sleeve", "capsule", (hand + elbow) * 0.5f,
                                           {0.085f, along.length(), 0.085f}, pal::kOlive);
    sleeve.transform().set_local_rotation(engine::Quat::from_to_rotation(engine::Vec3::up(), along));
    add_part(holder, std::string(name) + "Cuff", "cylinder", hand + along.normalized() * 0.07f, {0.07f, 0.04f, 0.07f},
             pal::kOliveDark)
        .transform()
        .set_local_rotation(engine::Quat::from_to_rotation(engine::Vec3::up(), along));
    add_part(holder, std::string(name) + "Glove", "sphere", hand, {0.08f, 0.07f, 0.1f}, pal::kBlack);
}

} // namespace

engine::Vec3 HeldGunModel::muzzle_of(int g) {
    if (g == kKnife) return {};
    const int shape = g == kSidearm ? 0 : g;
    if (shape < 0 || shape >= gun_shapes::kGunCount) return {};
    const float half = kLengths[shape] * 0.5f;
    const engine::Vec3 muzzle = gun_shapes::muzzle_of(shape);
    return {0, 0.02f + muzzle.y * half, half * (kGrip[shape] + muzzle.x)};
}

engine::SceneObject& HeldGunModel::add_flash(engine::SceneObject& parent, engine::Vec3 muzzle, int g) {
    const int shape = std::clamp(g == kSidearm ? 0 : g, 0, gun_shapes::kGunCount - 1);
    return build_flash(parent, muzzle, kFlashSizes[shape]);
}

float HeldGunModel::length_of(int g) {
    if (g == kKnife) return 0.3f;
    if (g == kSidearm) return kLengths[0];
    return g >= 0 && g < gun_shapes::kGunCount ? kLengths[g] : 0.0f;
}

void HeldGunModel::on_created() { rebuild(); }

void HeldGunModel::rebuild() {
    engine::SceneObject& holder = model_parts::fresh_holder(object(), "HeldGun");
    if (gun == kKnife) {
        build_knife(holder);
        model_parts::add_group(holder, "HoldGrip", {0, -0.035f, -0.04f}); // one hand on a knife
        if (with_hands) add_arm(holder, "Right", {0, -0.01f, 0.0f}, {0.06f, -0.3f, -0.28f});
        return;
    }
    const int shape = gun == kSidearm ? 0 : gun;
    engine::SceneObject& shaped = model_parts::add_group(holder, "Shape", {}, {0, -90, 0});
    if (!gun_shapes::build_gun(shaped, shape)) {
        engine::log_warning("HeldGunModel on \"" + object().name() + "\": no gun " + std::to_string(gun) + "; nothing built");
        return;
    }
    // The shapes are two units long along +X: scale to the real length, turn the muzzle
    // forward and move the grip to the origin.
    const float half = kLengths[shape] * 0.5f;
    shaped.transform().set_local_scale(engine::Vec3::one() * half);
    shaped.transform().set_local_position({0, 0.02f, half * kGrip[shape]});
    // The fore-end: from a little ahead of the grip to where the first-person hand holds it.
    const float fore = shape == 0 ? 0.02f : half * (1.0f + kGrip[shape]) * 0.55f;
    add_hold_points(holder, fore, std::min(fore, 0.14f));
    if (with_hands) {
        // The shooting hand on the grip, the other under the fore-end (or beside it on a pistol).
        add_arm(holder, "Right", {0.0f, -0.03f, -0.01f}, {0.07f, -0.3f, -0.3f});
        add_arm(holder, "Left", {-0.02f, -0.045f, fore}, {-0.3f, -0.32f, fore - 0.25f});
    }
    if (!with_flash) return;
    shooter::Weapon* weapon = object().get_component<shooter::Weapon>();
    if (!weapon || weapon->muzzle_flash) return;
    engine::SceneObject& flash = add_flash(holder, muzzle_of(gun), gun);
    weapon->muzzle_flash = &flash;
    flash.set_active(false);
}

IRONCONVOY_COMPONENT(HeldGunModel) {
    type.field("gun", &HeldGunModel::gun)
        .field("with_flash", &HeldGunModel::with_flash)
        .field("with_hands", &HeldGunModel::with_hands)
       .method("rebuild", &HeldGunModel::rebuild);
}
