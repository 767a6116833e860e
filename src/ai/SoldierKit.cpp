#include "ai/SoldierKit.h"

#include <array>
#include <cmath>

#include "ai/AI.h"
#include "ai/FriendMarker.h"
#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "models/HeldGunModel.h"
#include "models/ModelParts.h"
#include "models/RiggedSoldier.h"
#include "platform/anim/humanoid_rig.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/shooter/npc_attack.h"

IRONCONVOY_COMPONENT(SoldierKit) {
    type.field("gun", &SoldierKit::gun).field("armband", &SoldierKit::armband).field("aimSpeed", &SoldierKit::aimSpeed)
        .field("sideColours", &SoldierKit::sideColours);
}

namespace {

using anim::HumanBone;
using engine::Quat;
using engine::Vec3;

Quat pitch(float degrees) { return Quat::angle_axis(degrees, Vec3::right()); }
Quat roll(float degrees) { return Quat::angle_axis(degrees, Vec3::forward()); }

// The shouldered rifle, relative to the rest pose: both arms raised ahead, the right
// elbow folded to the stock, the left hand out under the fore-end.
struct AimBone {
    HumanBone bone;
    Quat rotation;
};
const std::array<AimBone, 5>& aim_pose() {
    static const std::array<AimBone, 5> pose = {{
        {HumanBone::UpperArmR, pitch(-75.0f) * roll(-10.0f)},
        {HumanBone::LowerArmR, pitch(-60.0f)},
        {HumanBone::UpperArmL, pitch(-85.0f) * roll(20.0f)},
        {HumanBone::LowerArmL, pitch(-20.0f)},
        {HumanBone::Spine, pitch(4.0f)},
    }};
    return pose;
}

// Colours read from a scene file and the palette's may differ in the last bit.
bool same_colour(engine::Color a, engine::Color b) {
    constexpr float kEps = 1.0f / 512.0f;
    return std::fabs(a.r - b.r) < kEps && std::fabs(a.g - b.g) < kEps && std::fabs(a.b - b.b) < kEps &&
           std::fabs(a.a - b.a) < kEps;
}

} // namespace

void SoldierKit::on_first_frame() {
    brain_ = engine::Ref<AI>(object().get_component_in_parent<AI>());
    wear_side_colours();
}

void SoldierKit::on_frame() { wear_side_colours(); }

void SoldierKit::wear_side_colours() {
    const AI* brain = brain_.get();
    if (!sideColours || !brain) return;
    const bool colour_blind = model_parts::colour_blind_palette();
    if (worn_once_ && brain->factionNum == worn_faction_ && colour_blind == worn_colour_blind_) return;
    worn_once_ = true;
    worn_faction_ = brain->factionNum;
    worn_colour_blind_ = colour_blind;
    const model_parts::Side side = model_parts::side_of_faction(brain->factionNum);
    const engine::Color uniform = model_parts::side_color(side);
    const engine::Color band = model_parts::side_armband(side);
    const bool new_uniform = has_uniform_ && !same_colour(uniform, uniform_worn_);
    if (new_uniform) {
        // The rifle's greys could pass for shades of a grey uniform.
        model_parts::recolor_shades(object(), uniform_worn_, uniform, rifle_.get());
        uniform_worn_ = uniform;
    }
    engine::SceneObject* armband_part = armband_.get();
    // After the uniform: a dark armband can be a shade of a light grey uniform.
    if (armband_part && (new_uniform || !same_colour(band, armband_worn_))) {
        model_parts::set_part_color(*armband_part, band);
        armband_worn_ = band;
    }
}

void SoldierKit::on_ik(int) {
    anim::HumanoidRig* rig = rig_.get();
    const AI* brain = brain_.get();
    if (!rig || !brain) return;
    // Aiming: in a fight, standing, the target in view or a shot under way.
    const bool aiming = brain->attacking() && brain->stepInterval <= 0.0f && (brain->targetVisible || !brain->attackFinished);
    aimWeight = engine::move_towards(aimWeight, aiming ? 1.0f : 0.0f, aimSpeed * engine::time().delta_time());
    engine::SceneObject* rifle = rifle_.get();
    if (aimWeight <= 0.0f) {
        if (rifle) rifle->transform().set_local_rotation(Quat::identity()); // carried in the hand
        return;
    }
    for (const AimBone& b : aim_pose())
        if (engine::Transform* t = rig->bone(b.bone))
            t->set_local_rotation(engine::slerp(t->local_rotation(), rig->rest_rotation(b.bone) * b.rotation, aimWeight));
    // The raised hand would point the rifle at the sky: it points where the soldier faces.
    if (rifle) {
        engine::Transform& r = rifle->transform();
        const Quat carried = r.parent() ? r.parent()->rotation() : r.rotation();
        r.set_rotation(engine::slerp(carried, transform().rotation(), aimWeight));
    }
}

void SoldierKit::on_created() {
    if (!object().get_component<FriendMarker>()) object().add_component<FriendMarker>();
    anim::HumanoidRig* rig = object().get_component_in_children<anim::HumanoidRig>(true);
    if (!rig) return;
    rig_ = engine::Ref<anim::HumanoidRig>(rig);
    // The aim is laid over the animation in the IK pass, which runs for animators that ask.
    if (auto* animator = rig->object().get_component<anim::Animator>()) animator->ik_pass = true;
    engine::Transform* hand = rig->bone(anim::HumanBone::HandR);
    engine::Transform* arm = rig->bone(anim::HumanBone::UpperArmL);
    if (arm) {
        armband_ = engine::Ref<engine::SceneObject>(
            &model_parts::add_box(arm->object(), "Armband", {0, -0.1f, 0}, {0.135f, 0.07f, 0.135f}, armband));
        armband_worn_ = armband;
    }
    if (const auto* body = object().get_component<RiggedSoldier>()) {
        uniform_worn_ = body->uniform_color;
        has_uniform_ = true;
    }
    if (!hand) return;
    // Held by the grip, muzzle ahead, as the player's third-person body holds it.
    engine::SceneObject& held = model_parts::add_group(hand->object(), "Rifle", {0, -0.05f, 0.02f});
    rifle_ = engine::Ref<engine::SceneObject>(&held);
    auto* model = held.add_component<HeldGunModel>();
    model->gun = gun;
    model->with_flash = false;
    // Where the rounds start (the soldiers' lines of fire are tuned to it), and the same
    // flash as the player's gun there.
    const float length = HeldGunModel::length_of(gun);
    engine::SceneObject& muzzle = model_parts::add_group(held, "Muzzle", {0, 0.03f, 0.75f * length});
    engine::SceneObject& flash = HeldGunModel::add_flash(muzzle, {0, 0, 0.02f}, gun);
    if (shooter::NpcAttack* attack = object().get_component_in_parent<shooter::NpcAttack>()) {
        attack->muzzle = engine::Ref<engine::SceneObject>(&muzzle);
        attack->muzzleFlash = engine::Ref<engine::SceneObject>(&flash);
    }
}
