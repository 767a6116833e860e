#pragma once
// Sends one soldier of the player's side to a point when the player stands in its zone
// (a box of `zoneSize` around it): the soldier runs there (or walks, `runToPoint` off),
// may say `voiceFx`, and on arrival turns to face the player; the trigger then switches
// itself off.

#include "platform/engine/asset_path.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class SceneObject;
}

namespace shooter {

class NpcMoveTrigger : public engine::Component {
public:
    engine::Ref<engine::SceneObject> npc;       // the soldier it sends
    engine::Ref<engine::SceneObject> movePoint; // where to (else the trigger's own position)
    engine::Vec3 zoneSize{4, 4, 4};             // metres
    bool runToPoint = true;
    engine::AssetPath voiceFx;

    void on_frame() override;
};

} // namespace shooter
