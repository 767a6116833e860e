#pragma once
// Names the bones of a character: which child transform is the hips, the left hand and so
// on. A bone is found by its own name ("hand_l") among the descendants, unless "bones"
// gives it a path from this object ("Model/hips/spine"). The rest pose (local rotations and
// the hips' local position) is taken when the bones are first found.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class SceneObject;
}

namespace anim {

enum class HumanBone {
    Hips, Spine, Chest, Head,
    UpperArmL, LowerArmL, HandL, UpperArmR, LowerArmR, HandR,
    UpperLegL, LowerLegL, FootL, UpperLegR, LowerLegR, FootR,
};
inline constexpr int kHumanBoneCount = 16;

// "hips", "upper_arm_l", ...
const char* human_bone_name(HumanBone bone);

struct BoneBinding {
    std::string bone; // a bone name, "hand_l"
    std::string path; // from the rig's object, '/'-separated
};

class HumanoidRig : public engine::Component {
public:
    std::vector<BoneBinding> bones;

    void on_created() override { bind(); }

    // Finds the bones again and takes the current pose as the rest pose.
    void bind();
    // nullptr when the bone is missing (or was destroyed).
    engine::Transform* bone(HumanBone bone) const;
    engine::Quat rest_rotation(HumanBone bone) const { return rest_rotations_[index(bone)]; }
    engine::Vec3 rest_hips_position() const { return rest_hips_position_; }
    // Every bone back to its rest pose.
    void reset_to_rest();

private:
    static int index(HumanBone bone) { return static_cast<int>(bone); }
    std::array<engine::Ref<engine::SceneObject>, kHumanBoneCount> found_{};
    std::array<engine::Quat, kHumanBoneCount> rest_rotations_{};
    engine::Vec3 rest_hips_position_{};
    bool bound_ = false;
};

} // namespace anim
