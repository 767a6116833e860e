#pragma once
// A range target that counts as an enemy of the level: when it goes down the game is told
// of an enemy kill (and of a head shot when the last hit was to the head), like a soldier's
// death. Level 1's training targets are these: they stand still and never shoot back.

#include "platform/shooter/practice_target.h"

class TrainingTarget : public shooter::PracticeTarget {
public:
    void apply_damage(const shooter::DamageInfo& hit) override;
};
