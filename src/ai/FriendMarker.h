#pragma once
// A small chevron over a friendly soldier's head, so a friend tells apart from an enemy at
// 30 to 60 m, where uniforms and armbands blur into one another. It is drawn in the blue of
// the player's side (models/ModelParts' side palette, the colour-blind one included, and
// follows the player switching it), turns to face the camera, and keeps about the same size
// on screen whatever the distance: a mark of fixed size would be a pixel or two at 60 m. It
// shows only while the soldier is alive and on the player's side: a friend the player hurt
// until he turned on him, or a dead one, loses it. SoldierKit puts one on every soldier.

#include "platform/engine/component.h"
#include "platform/engine/object.h"

class AI;
namespace anim {
class HumanoidRig;
}

class FriendMarker : public engine::Component {
public:
    float height = 0.42f;      // metres from the head bone up to the chevron's point
    float degrees = 1.1f;      // the chevron's width on screen, as an angle
    float minSize = 0.12f;     // metres: its width up close
    float maxDistance = 150.0f; // metres from the camera: hidden further out

    void on_created() override;
    void on_first_frame() override;
    void on_after_frame() override;

    // Whether the chevron is up (for tests and the overlay).
    bool shown() const { return shown_; }

private:
    void show(bool on);
    void paint();

    engine::Ref<AI> brain_;
    engine::Ref<anim::HumanoidRig> rig_;
    engine::Ref<engine::SceneObject> chevron_;
    engine::Ref<engine::SceneObject> arms_[2];
    bool shown_ = true;
    bool painted_colour_blind_ = false;
};
