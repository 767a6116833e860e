#pragma once
// Runs animation in the engine's animate phase: advances every enabled Animator, poses its
// rig through a ProceduralMotion beside it, then, when any animator has its IK pass on,
// clears their goals, lets components set new ones in on_ik (layer 0) and solves the
// hands and feet of each such animator's HumanoidRig by two-bone IK.
//
//     anim::AnimationSystem animation(engine);
//     engine.add_system(&animation); // and remove_system before it goes

#include <vector>

#include "platform/engine/engine.h"

namespace anim {

class Animator;

class AnimationSystem : public engine::System {
public:
    explicit AnimationSystem(engine::Engine& engine) : engine_(engine) {}
    void animate(float dt) override;

    // The IK solve for one animator, from the goals it holds now.
    static void solve_ik(Animator& animator);

private:
    engine::Engine& engine_;
    std::vector<Animator*> with_ik_; // reused between frames
};

} // namespace anim
