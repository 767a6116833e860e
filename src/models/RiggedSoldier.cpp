/*
 * Dresses a procedural skeleton with simple shapes and, when asked, puts ten weapons in its hand.
 * on_created does it in one pass: it makes a fresh holder, builds the rig in it, hangs body parts
 * on the bones, then adds the animator and the procedural motion. The guns come last because they
 * need the right hand bone or an anchor, and they are handed to a ThirdPersonBody found on the
 * object or above it. Parts follow the animation simply by being children of the bones.
 */
#include "models/RiggedSoldier.h"

#include "models/HeldGunModel.h"
#include "platform/anim/animator.h"
#include "platform/anim/humanoid_rig.h"
#include "platform/anim/procedural_motion.h"
#include "platform/anim/soldier_rig.h"
#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/shooter/held_gun_pose.h"
#include "platform/shooter/third_person_body.h"

using anim::HumanBone;
using engine::SceneObject;
using engine::Vec3;
namespace pal = model_parts::palette;
using namespace model_parts;

namespace {

SceneObject* bone(anim::HumanoidRig& rig, HumanBone b) {
    // A bone the rig lacks gives null, and callers then leave out the parts for it.
    engine::Transform* t = rig.bone(b);
    return t ? &t->object() : nullptr;
}

} // namespace

void RiggedSoldier::on_created() {
    SceneObject& holder = fresh_holder(object(), "Rig");
    anim::HumanoidRig& rig = anim::build_soldier_rig(holder);
    const engine::Color uniform = uniform_color;
    // Clothing colours are factors of the uniform colour, which is how recolor_shades can find
    // them later. The pouches are a shade of a shade: 0.85 * 0.72 = 0.612 of the uniform.
    const engine::Color vest = shade(uniform, 0.72f);

    if (SceneObject* hips = bone(rig, HumanBone::Hips)) {
        add_box(*hips, "Pelvis", {0, 0.03f, 0}, {0.36f, 0.2f, 0.22f}, uniform);
        add_box(*hips, "Belt", {0, 0.11f, 0}, {0.38f, 0.06f, 0.24f}, pal::kBlack);
    }
    if (SceneObject* spine = bone(rig, HumanBone::Spine))
        add_box(*spine, "Belly", {0, 0.1f, 0}, {0.38f, 0.22f, 0.22f}, uniform);
    if (SceneObject* chest = bone(rig, HumanBone::Chest)) {
        add_box(*chest, "Torso", {0, 0.1f, 0}, {0.42f, 0.32f, 0.24f}, uniform);
        add_box(*chest, "Vest", {0, 0.08f, 0.005f}, {0.45f, 0.3f, 0.28f}, vest);
        add_box(*chest, "PouchL", {-0.1f, -0.02f, 0.15f}, {0.1f, 0.1f, 0.05f}, shade(vest, 0.85f));
        add_box(*chest, "PouchR", {0.1f, -0.02f, 0.15f}, {0.1f, 0.1f, 0.05f}, shade(vest, 0.85f));
        add_box(*chest, "Pack", {0, 0.08f, -0.2f}, {0.32f, 0.36f, 0.16f}, shade(uniform, 0.8f));
    }
    if (SceneObject* head = bone(rig, HumanBone::Head)) {
        add_box(*head, "Neck", {0, 0.03f, 0}, {0.1f, 0.08f, 0.1f}, pal::kSkin);
        add_part(*head, "Head", "sphere", {0, 0.15f, 0.01f}, {0.21f, 0.24f, 0.22f}, pal::kSkin);
        add_part(*head, "Helmet", "sphere", {0, 0.21f, 0.0f}, {0.27f, 0.2f, 0.29f}, shade(uniform, 0.85f));
        add_part(*head, "Brim", "cylinder", {0, 0.18f, 0}, {0.29f, 0.03f, 0.31f}, shade(uniform, 0.7f));
        add_box(*head, "Strap", {0, 0.08f, 0.1f}, {0.16f, 0.02f, 0.02f}, pal::kBlack);
    }
    // Limb parts are centred below their joint, so they swing from it. The upper arm is 0.32 m
    // long and centred 0.15 m down: it runs from 0.01 m above the joint to 0.31 m below.
    for (HumanBone b : {HumanBone::UpperArmL, HumanBone::UpperArmR})
        if (SceneObject* arm = bone(rig, b)) add_part(*arm, "UpperArm", "capsule", {0, -0.15f, 0}, {0.12f, 0.32f, 0.12f}, uniform);
    for (HumanBone b : {HumanBone::LowerArmL, HumanBone::LowerArmR})
        if (SceneObject* arm = bone(rig, b)) add_part(*arm, "Forearm", "capsule", {0, -0.13f, 0}, {0.11f, 0.28f, 0.11f}, uniform);
    for (HumanBone b : {HumanBone::HandL, HumanBone::HandR})
        if (SceneObject* hand = bone(rig, b)) add_part(*hand, "Hand", "sphere", {0, -0.04f, 0}, {0.09f, 0.1f, 0.09f}, pal::kSkin);
    for (HumanBone b : {HumanBone::UpperLegL, HumanBone::UpperLegR})
        if (SceneObject* leg = bone(rig, b)) add_box(*leg, "Thigh", {0, -0.21f, 0}, {0.17f, 0.44f, 0.19f}, uniform);
    for (HumanBone b : {HumanBone::LowerLegL, HumanBone::LowerLegR})
        if (SceneObject* leg = bone(rig, b)) {
            add_box(*leg, "Shin", {0, -0.2f, 0}, {0.15f, 0.4f, 0.17f}, uniform);
            add_box(*leg, "Knee", {0, -0.02f, 0.09f}, {0.14f, 0.1f, 0.04f}, shade(uniform, 0.7f));
        }
    for (HumanBone b : {HumanBone::FootL, HumanBone::FootR})
        if (SceneObject* foot = bone(rig, b)) add_box(*foot, "Boot", {0, -0.02f, 0.05f}, {0.15f, 0.12f, 0.29f}, pal::kBlack);

    auto* animator = holder.add_component<anim::Animator>();
    animator->controller_asset = engine::AssetPath{"animators/soldier.json"};
    holder.add_component<anim::ProceduralMotion>();

    // Without guns the work ends here, and the body's list is left as it was.
    if (!hand_guns) return;
    shooter::ThirdPersonBody* body = object().get_component_in_parent<shooter::ThirdPersonBody>();
    SceneObject* hand = bone(rig, HumanBone::HandR);
    if (!hand) return;
    // The list is emptied before it is filled again; otherwise a second run would append ten more
    // entries after those of the old rig.
    if (body) body->hand_guns.clear();
    // Held in the hand by the grip, muzzle ahead; or hung from the anchor the pose places.
    SceneObject* parent = hand;
    engine::Vec3 at{0, -0.05f, 0.02f};
    if (hold_gun_pose) {
        // The anchor hangs from the holder, not the hand, because here the pose places the gun and
        // the hands follow by IK. The offset becomes zero, which puts the grip right on the
        // anchor.
        parent = &add_group(holder, "GunAnchor", {});
        at = {};
        auto* pose = holder.add_component<shooter::HeldGunPose>();
        pose->gun_anchor = parent;
        animator->ik_pass = true;
    }
    // Slot order: knife, sidearm, then the shop's eight. Each model builds once its gun is
    // set (on_created would otherwise run at once and build the default gun in every slot).
    SceneObject* guns[10] = {};
    {
        // The inner braces matter: the batch must end, and the models be built, before the loop
        // below switches the guns off.
        engine::ConstructionBatch batch(object().scene().engine());
        for (int slot = 0; slot < 10; ++slot) {
            SceneObject& g = add_group(*parent, "HandGun", at);
            auto* m = g.add_component<HeldGunModel>();
            // Slot 0 gives -2 (knife), slot 1 gives -1 (sidearm), and slots 2 to 9 give shop guns
            // 0 to 7.
            m->gun = slot == 0 ? HeldGunModel::kKnife : (slot == 1 ? HeldGunModel::kSidearm : slot - 2);
            m->with_flash = false;
            guns[slot] = &g;
        }
    }
    for (SceneObject* g : guns) {
        // The guns start hidden. They enter the body's list in slot order, so a gun's index there
        // is its slot number.
        g->set_active(false);
        if (body) body->hand_guns.emplace_back(g);
    }
}

// on_created reads these fields once, so a change made later shows only after the soldier is built
// again.
IRONCONVOY_COMPONENT(RiggedSoldier) {
    type.field("uniform_color", &RiggedSoldier::uniform_color).field("hand_guns", &RiggedSoldier::hand_guns)
        .field("hold_gun_pose", &RiggedSoldier::hold_gun_pose);
}
