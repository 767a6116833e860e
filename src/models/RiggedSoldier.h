#pragma once
// A soldier that moves: the procedural soldier rig with the uniform, vest, helmet and boots
// of SoldierFigure hung on its bones, an Animator on the soldier controller (idle, walk,
// run, shoot) and the procedural motions. Feet on the object's origin, facing forward.
// With `hand_guns` set it also holds every weapon of the player's slots in its right hand
// (one shown at a time by the kit's third-person body, which it fills in). With
// `hold_gun_pose` also set the guns hang from a gun anchor that the kit's HeldGunPose places
// (at the ready, shouldered, across the chest) with both hands on the gun by IK; without it
// (the default, as the AI's soldiers have it) the gun stays in the right hand and the
// body's motions pose the arms.

#include "models/ModelParts.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"

class RiggedSoldier : public engine::Component {
public:
    engine::Color uniform_color = model_parts::palette::kOlive;
    bool hand_guns = true;
    bool hold_gun_pose = false;

    void on_created() override;
};
