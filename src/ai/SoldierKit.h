#pragma once
// What a soldier carries, on its model beside the RiggedSoldier: a rifle in the right hand
// with a muzzle point and flash (handed to the NpcAttack of the soldier), and an armband
// in the faction's colour on the left arm, so the sides tell apart at a glance.

#include "platform/engine/component.h"
#include "platform/engine/math.h"

class SoldierKit : public engine::Component {
public:
    int gun = 2;                                      // HeldGunModel's gun (2: the assault rifle)
    engine::Color armband{0.8f, 0.1f, 0.1f, 1.0f};

    void on_created() override;
};
