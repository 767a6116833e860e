/*
 * Matches the player's visible body to the camera view. The first frame collects the parts it
 * reads and drives; after each frame it swaps body and view model if the view changed, and in
 * third person goes on to the gun in hand, the animation state and the held-gun pose. The last
 * applied view and slot are remembered, so objects are switched only on a change.
 */
#include "platform/shooter/third_person_body.h"

#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/shooter/held_gun_pose.h"
#include "platform/shooter/mouse_look.h"
#include "platform/shooter/player_controller.h"
#include "platform/shooter/player_walker.h"
#include "platform/shooter/weapon.h"
#include "platform/shooter/weapon_inventory.h"

namespace shooter {

IRONCONVOY_COMPONENT(ThirdPersonBody) {
    type.field("body", &ThirdPersonBody::body)
        .field("view_model", &ThirdPersonBody::view_model)
        .field("hand_guns", &ThirdPersonBody::hand_guns)
        .field("look", &ThirdPersonBody::look)
        .field("inventory", &ThirdPersonBody::inventory)
        .field("run_speed", &ThirdPersonBody::run_speed)
        .field("constant_looking", &ThirdPersonBody::constant_looking);
}

void ThirdPersonBody::on_first_frame() {
    walker_ = object().get_component<PlayerWalker>();
    controller_ = object().get_component<PlayerController>();
    if (!look) look = engine::find_component<MouseLook>();
    if (engine::SceneObject* b = body.get()) {
        animator_ = b->get_component_in_children<anim::Animator>(true);
        pose_ = b->get_component_in_children<HeldGunPose>(true);
    }
}

void ThirdPersonBody::on_after_frame() {
    const MouseLook* l = look.get();
    const bool third = l && l->third_person;
    // The initial -2 forces one pass through here even if the view already equals the starting
    // value of shown, so both models begin in the right state.
    if (third != shown || gun_shown_ == -2) {
        shown = third;
        if (engine::SceneObject* b = body.get()) b->set_active(third);
        if (engine::SceneObject* v = view_model.get()) v->set_active(!third);
        // No valid slot equals -1, so the hand guns are set afresh after each change of view.
        gun_shown_ = -1;
    }
    const WeaponInventory* inv = inventory.get();
    const int slot = inv ? inv->current : -1;
    if (third && slot != gun_shown_) {
        for (std::size_t i = 0; i < hand_guns.size(); ++i)
            if (engine::SceneObject* g = hand_guns[i].get()) g->set_active(static_cast<int>(i) == slot);
        gun_shown_ = slot;
    }
    if (!third) return;

    const PlayerWalker* w = walker_.get();
    const Weapon* weapon = inv ? inv->current_weapon() : nullptr;
    const float now = static_cast<float>(engine::time().time());
    int state = 0;
    // A recent shot outranks movement for 0.35 seconds. Otherwise, with the default speeds,
    // walking at 4 m/s gives 1 and sprinting at 7 gives 2, as the threshold is 5.
    if (weapon && now < weapon->last_shot_time + 0.35f) state = 3;
    else if (w && w->moving) state = w->speed() >= run_speed ? 2 : 1;
    anim_state = state;
    if (HeldGunPose* pose = pose_.get()) {
        const PlayerController* pc = controller_.get();
        pose->aiming = pc && pc->zoomed;
        pose->sprinting = w && w->sprinting;
        // The look cannot be null here, because third is true only when there is one.
        pose->aim_pitch = l->pitch + l->pitch_recoil;
        // With no weapon the last shot is placed far in the past, so that it does not pass for a
        // recent one.
        pose->last_shot_time = weapon ? weapon->last_shot_time : -100.0f;
    }
    if (anim::Animator* a = animator_.get()) a->set_integer("AnimState", state);
}

} // namespace shooter
