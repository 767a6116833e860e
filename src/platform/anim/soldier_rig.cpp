/*
 * Builds the soldier's bone hierarchy from a table of parents and offsets, then has the rig on the
 * root find those bones by name. The freshly placed bones become the rest pose.
 */
#include "platform/anim/soldier_rig.h"

#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"

namespace anim {

namespace {

struct BonePlacement {
    HumanBone bone;
    // A parent must stand earlier in the table than its children, because the build loop looks up
    // its transform in made[].
    int parent; // index in kPlacements; -1: the root
    engine::Vec3 offset; // from the parent, metres
};

// Hips at 0.95 m; the head bone sits at the neck and its top reaches 1.8 m.
constexpr BonePlacement kPlacements[] = {
    {HumanBone::Hips, -1, {0.0f, 0.95f, 0.0f}},
    {HumanBone::Spine, 0, {0.0f, 0.10f, 0.0f}},
    {HumanBone::Chest, 1, {0.0f, 0.22f, 0.0f}},
    {HumanBone::Head, 2, {0.0f, 0.28f, 0.0f}},
    {HumanBone::UpperArmL, 2, {-0.19f, 0.18f, 0.0f}},
    {HumanBone::LowerArmL, 4, {0.0f, -0.30f, 0.0f}},
    {HumanBone::HandL, 5, {0.0f, -0.27f, 0.0f}},
    {HumanBone::UpperArmR, 2, {0.19f, 0.18f, 0.0f}},
    {HumanBone::LowerArmR, 7, {0.0f, -0.30f, 0.0f}},
    {HumanBone::HandR, 8, {0.0f, -0.27f, 0.0f}},
    {HumanBone::UpperLegL, 0, {-0.10f, -0.05f, 0.0f}},
    {HumanBone::LowerLegL, 10, {0.0f, -0.43f, 0.0f}},
    {HumanBone::FootL, 11, {0.0f, -0.42f, 0.0f}},
    {HumanBone::UpperLegR, 0, {0.10f, -0.05f, 0.0f}},
    {HumanBone::LowerLegR, 13, {0.0f, -0.43f, 0.0f}},
    {HumanBone::FootR, 14, {0.0f, -0.42f, 0.0f}},
};
constexpr int kPlacementCount = static_cast<int>(sizeof(kPlacements) / sizeof(kPlacements[0]));

} // namespace

HumanoidRig& build_soldier_rig(engine::SceneObject& root) {
    engine::Transform* made[kPlacementCount] = {};
    for (int i = 0; i < kPlacementCount; ++i) {
        const BonePlacement& p = kPlacements[i];
        engine::Transform* parent = p.parent < 0 ? &root.transform() : made[p.parent];
        engine::SceneObject& bone = root.scene().create_object(human_bone_name(p.bone), parent);
        // Offsets add up along the chain: a foot ends at 0.95 - 0.05 - 0.43 - 0.42 = 0.05 m above
        // the root.
        bone.transform().set_local_position(p.offset);
        made[i] = &bone.transform();
    }
    HumanoidRig* rig = root.get_component<HumanoidRig>();
    if (!rig) rig = root.add_component<HumanoidRig>();
    // A rig that was already on the root looked for its bones before these existed, so it must
    // bind again, and only after all offsets are set.
    rig->bind();
    return *rig;
}

} // namespace anim
