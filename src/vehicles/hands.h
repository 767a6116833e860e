#pragma once
// The driver's arms on the steering wheel, shown in the interior view. Every frame it
// reads how far the vehicle's steering wheel is turned and moves the two live hand targets
// along way-points placed around the wheel, so the hands grip, slide and change grip as
// the wheel turns; "rightOpen" and "leftOpen" open a hand while it travels. In the IK pass
// it pins both hands to their targets and both elbows to their hints.
//
// All targets are siblings (children of the steering wheel), so local poses of one make
// sense on another. The vehicle hides the arms object outside the interior view, and a
// hidden object's components do nothing.

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace anim {
class Animator;
}
class car;

class hands : public engine::Component {
public:
    engine::Ref<anim::Animator> anim; // found on this object at the first frame
    float ikWeightLeft1 = 1.0f, ikWeightRight1 = 1.0f;
    engine::Ref<engine::SceneObject> leftIkTarget, rightIkTarget; // the live targets
    engine::Ref<engine::SceneObject> leftIkTarget2, leftIkTarget3, leftIkTarget4, leftIkTarget5;
    engine::Ref<engine::SceneObject> rightIkTarget2, rightIkTarget3, rightIkTarget4, rightIkTarget5;
    engine::Ref<engine::SceneObject> hintLeft, hintRight; // elbow hints
    float steerangle = 0.0f;      // computed: the wheel angle used this frame, ±340
    float rightHandAngle = 0.0f;  // computed: grip twist, degrees
    float leftHandAngle = 0.0f;

    void on_first_frame() override;
    void on_frame() override;
    void on_ik(int layer) override;

    // One frame at wheel angle `s` (degrees, before the clamp); on_frame passes the
    // vehicle's steerWheelAngle.
    void follow_wheel(float s);

private:
    void right_hand(float s);
    void left_hand(float s);
    car* vehicle() const;

    engine::Quat rightHandDefaulRot{}, leftHandDefaulRot{};
    engine::Vec3 rightHandDefaultPos{}, leftHandDefaultPos{};
    engine::Quat rightHandDefaulRot3{}, leftHandDefaulRot3{};
    engine::Vec3 rightHandDefaultPos3{}, leftHandDefaultPos3{};
    engine::Quat rightHandDefaulRot5{}, leftHandDefaulRot5{};
    engine::Vec3 rightHandDefaultPos5{}, leftHandDefaultPos5{};
    bool rest_taken_ = false;
};
