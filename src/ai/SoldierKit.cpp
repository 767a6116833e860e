#include "ai/SoldierKit.h"

#include "models/HeldGunModel.h"
#include "models/ModelParts.h"
#include "platform/anim/humanoid_rig.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/shooter/npc_attack.h"

IRONCONVOY_COMPONENT(SoldierKit) { type.field("gun", &SoldierKit::gun).field("armband", &SoldierKit::armband); }

void SoldierKit::on_created() {
    anim::HumanoidRig* rig = object().get_component_in_children<anim::HumanoidRig>(true);
    if (!rig) return;
    engine::Transform* hand = rig->bone(anim::HumanBone::HandR);
    engine::Transform* arm = rig->bone(anim::HumanBone::UpperArmL);
    if (arm) model_parts::add_box(arm->object(), "Armband", {0, -0.1f, 0}, {0.135f, 0.07f, 0.135f}, armband);
    if (!hand) return;
    // Held by the grip, muzzle ahead, as the player's third-person body holds it.
    engine::SceneObject& held = model_parts::add_group(hand->object(), "Rifle", {0, -0.05f, 0.02f});
    auto* model = held.add_component<HeldGunModel>();
    model->gun = gun;
    model->with_flash = false;
    const float length = HeldGunModel::length_of(gun);
    engine::SceneObject& muzzle = model_parts::add_group(held, "Muzzle", {0, 0.03f, 0.75f * length});
    engine::SceneObject& flash = model_parts::add_group(muzzle, "MuzzleFlash", {0, 0, 0.05f});
    model_parts::add_glow(flash, "Star", "quad", {}, {0.18f, 0.06f, 1}, model_parts::rgb(0xFFD27A));
    model_parts::add_glow(flash, "Star2", "quad", {}, {0.06f, 0.18f, 1}, model_parts::rgb(0xFFB347));
    model_parts::add_glow(flash, "Core", "sphere", {}, {0.07f, 0.07f, 0.1f}, model_parts::rgb(0xFFF2C0));
    if (shooter::NpcAttack* attack = object().get_component_in_parent<shooter::NpcAttack>()) {
        attack->muzzle = engine::Ref<engine::SceneObject>(&muzzle);
        attack->muzzleFlash = engine::Ref<engine::SceneObject>(&flash);
    }
}
