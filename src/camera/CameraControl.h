#pragma once
// The player's camera rig on foot, on the main camera. Its parent (the pivot) carries the
// kit's MouseLook and CameraAnimation. Each frame the camera goes to the player's eyes
// (first person: smoothing, bob, strafe and lean roll, landing dip) or orbits behind the
// player's shoulder (third person: zoom, pitch limits, a sphere cast against walls). The
// camera toggle's press enters third person, a short tap leaves it, holding it orbits;
// scoped weapons drop to first person while zoomed.
//
// Other components find the player here: playerObj, weaponObj and thirdPersonActive.

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class SceneObject;
class Transform;
}
namespace anim {
class Animator;
}
namespace shooter {
class CameraAnimation;
class GunSway;
class IronSights;
class MouseLook;
class PlayerController;
class PlayerInput;
class PlayerWalker;
class ThirdPersonBody;
class Weapon;
class WeaponInventory;
class WorldRecenter;
}

class CameraControl : public engine::Component {
public:
    // ---- configuration ----
    engine::Ref<engine::SceneObject> playerObj;
    bool allowThirdPerson = true;
    bool allowFirstPerson = true;
    float returnSpeedAmt = 4.0f;    // roll return rate (overwritten every first-person frame)
    float landTime = 0.35f;         // seconds of the landing dip
    float landAmt = 1.0f;           // depth rate of the landing dip
    float camSmoothSpeed = 0.075f;  // seconds: smooth time of the follow point
    engine::Vec2 offset{0.45f, 0.35f}; // third-person shoulder offset: x sideways, y up (metres)
    float minZoom = 1.45f;          // metres: closest third-person distance (and the zoomed one)
    float maxZoom = 10.0f;          // metres
    float verticalMin = -25.0f;     // degrees
    float verticalMax = 85.0f;      // degrees
    float sphereSizeTpCol = 0.3f;   // metres: radius of the wall-avoidance cast
    float rayTestPadding = -0.5f;   // metres added to a wall hit
    float fpZoomHeadHeight = 1.27f; // metres: shoulder height blended to when switching to first person
    float tpModeSwitchZoomDist = 0.65f; // metres: a switch to first person completes near here
    int clipMask = (1 << 0) | (1 << 10) | (1 << 11) | (1 << 13) | (1 << 20); // layer mask: the world, cover, terrain, vehicles

    // ---- written by the platform (the rig only reads them) ----
    float movingTime = -10.0f;       // refreshed from the walker's last teleport
    bool viewUnderwater = false;     // refreshed from the walker
    bool constantLooking = false;    // refreshed from the third-person body
    engine::Ref<shooter::ThirdPersonBody> characterComponent;
    engine::Vec3 CameraAnglesAnim{}; // degrees of extra camera angle from scripted animations

    // ---- references found on the first frame ----
    engine::Transform* myTransform = nullptr;
    engine::Transform* mainCameraTransform = nullptr;
    engine::Transform* playerObjTransform = nullptr;
    engine::Ref<shooter::PlayerController> controllerComponent;
    engine::Ref<engine::SceneObject> weaponObj;
    engine::Ref<shooter::MouseLook> lookComponent;
    engine::Ref<shooter::CameraAnimation> animsComponent;
    engine::Ref<shooter::GunSway> swayComponent;
    engine::Ref<shooter::PlayerWalker> walkerComponent;
    engine::Ref<shooter::IronSights> sightsComponent;
    engine::Ref<shooter::WeaponInventory> weaponsComponent;
    engine::Ref<shooter::PlayerInput> InputComponent;
    engine::Ref<shooter::WorldRecenter> recenterComponent;
    engine::Ref<anim::Animator> AnimatorComponent;
    shooter::Weapon* weaponComponent = nullptr; // refreshed every frame

    // ---- mode ----
    bool thirdPersonActive = false;
    bool tpState = false;
    bool tpSwitching = false;
    bool tpScopeState = false;
    float tpPressTime = 0.0f;
    bool tpPressState = true;
    bool rotating = false;
    bool idleRotating = false;
    bool rotated = false;
    bool angleState = false;

    // ---- follow point ----
    engine::Vec3 targetPos{1, 1, 1};
    engine::Vec3 tempLerpPos{1, 1, 1};
    engine::Vec3 dampVel{};
    float lerpSpeedAmt = 0.0f;
    float dampOrg = 0.0f;
    float dampVelocity = 0.0f;
    float stancePosAmt = 0.0f;
    engine::Vec3 camPos{};
    engine::Vec3 targetPos2{};

    // ---- third person ----
    float horizontal = 0.0f;
    float vertical = 0.0f;
    engine::Quat camRotation{};
    engine::Vec3 direction{};
    engine::Vec2 offsetAmt{};
    float zoomDistance = 0.0f;
    float previousZoomDist = 0.0f;
    bool zoomState = false;
    float smoothedDistance = 0.0f;
    float targetDistance = 0.0f;
    float currentDistance = 0.0f;
    float distanceVelocity = 0.0f;

    // ---- first person ----
    float rollAmt = 0.0f;
    float lookRollAmt = 0.0f;
    float deltaAmt = 0.0f;
    engine::Quat tempCamAngles{};

    // ---- landing ----
    bool landState = false;
    float landStartTime = 0.0f;
    float landValue = 0.0f;
    float gunDown = 0.0f;

    // The remainder of `angle` by 360 (sign kept), clamped to min..max.
    static float ClampAngle(float angle, float min, float max);
    // How much nearer the camera must come to stay in front of what lies between `target`
    // and the camera along `direction` (0 or negative).
    float AdjustLineOfSight(engine::Vec3 target, engine::Vec3 direction);

    void on_first_frame() override;
    void on_frame() override;

private:
    void ToggleInput(float now, float dt);
    void ScopeHandling(float now);
    void FollowPoint(float now, float dt, float smooth_dt);
    void ThirdPersonPass(float now, float smooth_dt);
    void FirstPersonPass(float now, float dt);
    void LandingDip(float now, float dt);
    bool zoomed() const;
    float readyTime() const;

    bool started_ = false;
};
