#pragma once
// Health or ammunition lying on the ground: taken when the player walks within `radius`
// of it (health only when hurt; ammunition for the current weapon, or grenades). Turns
// slowly so that it catches the eye; hidden once taken, back after `respawn_seconds`.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class SceneObject;
}

namespace shooter {

class PlayerController;

enum class PickupKind { Health, Ammo, Grenades };

class Pickup : public engine::Component {
public:
    PickupKind kind = PickupKind::Health;
    float amount = 35.0f;          // hit points, rounds or grenades
    float radius = 1.0f;           // metres
    float respawn_seconds = 0.0f;  // 0: gone for good
    engine::Ref<engine::SceneObject> visual; // hidden while taken (the object itself if empty)
    engine::Ref<PlayerController> player;    // found in the scene when empty

    bool taken = false;
    // Gives itself to the player; false when it was of no use (full health, full reserve).
    bool take(PlayerController& player);

    void on_first_frame() override;
    void on_frame() override;

private:
    float taken_time_ = 0.0f;
    float spin_ = 0.0f;
};

} // namespace shooter
