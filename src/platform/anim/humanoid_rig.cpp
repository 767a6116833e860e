/*
 * Maps a fixed set of bones to transforms below the rig's object and remembers their rest pose.
 * The first bone() call runs bind(), which stores the objects found and their current local
 * rotations; reset_to_rest() writes those back. Binding therefore has to happen before anything
 * poses the bones, or that pose becomes the rest pose.
 */
#include "platform/anim/humanoid_rig.h"

#include <algorithm>
#include <iterator>

#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

namespace anim {

namespace {

// Indexed by HumanBone, so the order must follow the enum.
constexpr const char* kBoneNames[kHumanBoneCount] = {
    "hips",      "spine",       "chest",  "head",        "upper_arm_l", "lower_arm_l",
    "hand_l",    "upper_arm_r", "lower_arm_r", "hand_r", "upper_leg_l", "lower_leg_l",
    "foot_l",    "upper_leg_r", "lower_leg_r", "foot_r"};

// Depth first: a child's whole subtree is searched before its next sibling. The starting transform
// itself is not tested.
engine::Transform* find_descendant(const engine::Transform& t, std::string_view name) {
    for (engine::Transform* c : t.children()) {
        if (c->object().name() == name) return c;
        if (engine::Transform* deeper = find_descendant(*c, name)) return deeper;
    }
    return nullptr;
}

} // namespace

const char* human_bone_name(HumanBone bone) { return kBoneNames[static_cast<int>(bone)]; }

void HumanoidRig::bind() {
    // Set before the work because bone() is called at the end of this function and would otherwise
    // bind again without end.
    bound_ = true;
    engine::Transform& self = transform();
    for (const BoneBinding& b : bones)
        if (std::find(std::begin(kBoneNames), std::end(kBoneNames), b.bone) == std::end(kBoneNames))
            engine::log_warning("HumanoidRig on \"" + object().name() + "\": no bone named \"" +
                                b.bone + "\"");
    for (int i = 0; i < kHumanBoneCount; ++i) {
        engine::Transform* t = nullptr;
        for (const BoneBinding& b : bones)
            if (b.bone == kBoneNames[i]) {
                // If several bindings name the same bone, the last one decides.
                t = self.find(b.path);
                if (!t)
                    engine::log_warning("HumanoidRig on \"" + object().name() + "\": no \"" +
                                        b.path + "\" for bone \"" + b.bone + "\"");
            }
        // Covers bones without a binding and those whose path was not found.
        if (!t) t = find_descendant(self, kBoneNames[i]);
        found_[i].reset(t ? &t->object() : nullptr);
        rest_rotations_[i] = t ? t->local_rotation() : engine::Quat{};
    }
    if (engine::Transform* hips = bone(HumanBone::Hips)) rest_hips_position_ = hips->local_position();
}

engine::Transform* HumanoidRig::bone(HumanBone b) const {
    if (!bound_) const_cast<HumanoidRig*>(this)->bind();
    engine::SceneObject* o = found_[index(b)].get();
    return o ? &o->transform() : nullptr;
}

void HumanoidRig::reset_to_rest() {
    for (int i = 0; i < kHumanBoneCount; ++i)
        if (engine::Transform* t = bone(static_cast<HumanBone>(i))) t->set_local_rotation(rest_rotations_[i]);
    // Only the hips get their position back; other bones keep theirs.
    if (engine::Transform* hips = bone(HumanBone::Hips)) hips->set_local_position(rest_hips_position_);
}

IRONCONVOY_RECORD(BoneBinding) {
    type.field("bone", &BoneBinding::bone).field("path", &BoneBinding::path);
}

IRONCONVOY_COMPONENT(HumanoidRig) { type.field("bones", &HumanoidRig::bones); }

} // namespace anim
