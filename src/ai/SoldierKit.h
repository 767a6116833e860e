#pragma once
// What a soldier carries, on its model beside the RiggedSoldier: a rifle in the right hand
// with a muzzle point and flash (handed to the NpcAttack of the soldier), and an armband
// in the faction's colour on the left arm, so the sides tell apart at a glance. The uniform
// and the armband follow the side palette of models/ModelParts by the soldier's faction
// (the colour-blind choice included, on the soldiers already in the scene too) unless
// sideColours is off, when they stay as the scene file has them. While the
// soldier fights standing, it holds the rifle shouldered at the target between shots (laid
// over whatever the animator plays, in the IK pass), and lowers it when it moves on. It
// puts a FriendMarker on the soldier too (shown while he is a living friend).

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

class AI;
namespace anim {
class HumanoidRig;
}

class SoldierKit : public engine::Component {
public:
    int gun = 2;                                      // HeldGunModel's gun (2: the assault rifle)
    engine::Color armband{0.8f, 0.1f, 0.1f, 1.0f};
    float aimSpeed = 6.0f;                            // of the aim's weight, per second
    float aimWeight = 0.0f;                           // 0 rifle lowered .. 1 shouldered
    bool sideColours = true;                          // uniform and armband from the side palette

    void on_created() override;
    void on_first_frame() override;
    void on_frame() override;
    void on_ik(int layer) override;

private:
    // Puts the palette's colours for the soldier's faction on, when they differ from the
    // ones it wears (a faction change, or the player switching the palette).
    void wear_side_colours();

    engine::Ref<AI> brain_;
    engine::Ref<anim::HumanoidRig> rig_;
    engine::Ref<engine::SceneObject> rifle_;
    engine::Ref<engine::SceneObject> armband_;
    engine::Color uniform_worn_{};
    engine::Color armband_worn_{};
    bool has_uniform_ = false;
    // What the colours were last worn for: until the faction or the palette changes there
    // is nothing to compare.
    int worn_faction_ = 0;
    bool worn_colour_blind_ = false;
    bool worn_once_ = false;
};
