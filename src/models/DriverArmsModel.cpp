/*
 * Builds a chest bone with two chains of upper arm, lower arm and hand below it, hangs the visible
 * sleeves and gloves on those bones, and finally binds a humanoid rig to them. The bones must
 * exist before the rig is bound.
 */
#include "models/DriverArmsModel.h"

#include "models/ModelParts.h"
#include "platform/anim/humanoid_rig.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"

using engine::SceneObject;
using engine::Vec3;
namespace pal = model_parts::palette;

namespace {

// Makes a child named after the human bone and on its parent's layer, so the whole chain inherits
// the layer of the component's object.
SceneObject& bone(SceneObject& parent, anim::HumanBone b, Vec3 offset) {
    SceneObject& o = parent.scene().create_object(anim::human_bone_name(b), &parent.transform());
    o.set_layer(parent.layer());
    o.transform().set_local_position(offset);
    return o;
}

} // namespace

void DriverArmsModel::on_created() {
    using namespace model_parts;
    using anim::HumanBone;
    SceneObject& chest = bone(object(), HumanBone::Chest, {});
    for (int side = -1; side <= 1; side += 2) {
        const bool left = side < 0;
        SceneObject& upper = bone(chest, left ? HumanBone::UpperArmL : HumanBone::UpperArmR,
                                  {kShoulderWidth * 0.5f * static_cast<float>(side), 0, 0});
        SceneObject& lower = bone(upper, left ? HumanBone::LowerArmL : HumanBone::LowerArmR, {0, -kUpperArm, 0});
        SceneObject& hand = bone(lower, left ? HumanBone::HandL : HumanBone::HandR, {0, -kForearm, 0});
        // Sleeve and cuff are 0.08 and 0.06 longer than their bones, so they overlap at the elbow
        // when it bends.
        add_part(upper, "Sleeve", "capsule", {0, -kUpperArm * 0.5f, 0}, {0.11f, kUpperArm + 0.08f, 0.11f}, sleeve_color);
        add_part(lower, "Cuff", "capsule", {0, -kForearm * 0.5f, 0}, {0.09f, kForearm + 0.06f, 0.09f},
                 shade(sleeve_color, 0.85f));
        add_box(hand, "Glove", {0, -0.05f, 0.01f}, {0.08f, 0.11f, 0.045f}, pal::kBlack);
        // The sign is flipped so each thumb points towards the other hand.
        add_box(hand, "Thumb", {0.03f * static_cast<float>(-side), -0.03f, 0.03f}, {0.025f, 0.06f, 0.025f},
                pal::kBlack);
    }
    // A rig already on the object is reused rather than doubled.
    anim::HumanoidRig* rig = object().get_component<anim::HumanoidRig>();
    if (!rig) rig = object().add_component<anim::HumanoidRig>();
    rig->bind();
}

IRONCONVOY_COMPONENT(DriverArmsModel) { type.field("sleeve_color", &DriverArmsModel::sleeve_color); }
