#pragma once
// Anything a weapon can hurt: targets, NPCs' damage receivers, breakable props. The weapon
// looks for it on the object it hit or that object's parents, so a head collider on a
// child object reaches its body's receiver. Every Damageable is listed from construction
// to destruction, so an explosion finds what stands near it without walking the scene.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class SceneObject;
}

namespace shooter {

struct DamageInfo {
    float amount = 0.0f;                       // hit points taken
    engine::Ref<engine::SceneObject> attacker; // who fired (the player's object for the player's guns)
    bool explosion = false;
    bool head_hit = false;                     // the hit landed on a head collider (layer 12)
    engine::Vec3 point{};                      // world
    engine::Vec3 direction{};                  // of the shot, unit
};

class Damageable : public engine::Component {
public:
    Damageable();
    ~Damageable() override;

    virtual void apply_damage(const DamageInfo& hit) = 0;
    // Still worth shooting at (automatic fire aims only at living targets).
    virtual bool alive() const { return true; }

    static const std::vector<Damageable*>& all();
};

} // namespace shooter
