/*
 * Runs a two-step errand for one soldier, with the step kept in the soldier's own followed flag.
 * While the flag is off, on_frame waits for the player to enter the box, then gives the move
 * order, plays the voice line and sets the flag. While it is on, the same method waits for the
 * soldier to arrive, turns it to the player and ends the errand.
 */
#include "platform/shooter/npc_move_trigger.h"

#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/engine/random.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/shooter/npc_agent.h"
#include "platform/shooter/npc_registry.h"

namespace shooter {

IRONCONVOY_COMPONENT(NpcMoveTrigger) {
    type.field("npc", &NpcMoveTrigger::npc)
        .field("movePoint", &NpcMoveTrigger::movePoint)
        .field("zoneSize", &NpcMoveTrigger::zoneSize)
        .field("runToPoint", &NpcMoveTrigger::runToPoint)
        .field("voiceFx", &NpcMoveTrigger::voiceFx);
}

void NpcMoveTrigger::on_frame() {
    engine::SceneObject* soldier = npc.get();
    NpcAgent* ai = soldier ? soldier->get_component<NpcAgent>() : nullptr;
    engine::SceneObject* player = npc_player();
    if (!ai || !player) return;
    const engine::Vec3 point = movePoint ? movePoint->transform().position() : transform().position();

    if (ai->followed) {
        const engine::Vec3 d = ai->transform().position() - point;
        // Height is left out, so a point placed above or below the soldier's origin still counts
        // as reached.
        if (engine::Vec2{d.x, d.z}.length() > ai->pickNextDestDist) return;
        ai->cancelRotate = false;
        ai->StartRotateTowards(player->transform().position(), 10.0f, 2.0f, false);
        ai->followed = false;
        // Deactivates the whole object, so anything else on it stops as well.
        object().set_active(false);
        return;
    }
    if (!ai->active_and_enabled()) return;
    const engine::Vec3 d = player->transform().position() - transform().position();
    // The box is centred on the trigger, not on movePoint: a size of 4 reaches 2 m to either side
    // on each axis.
    if (std::abs(d.x) > 0.5f * zoneSize.x || std::abs(d.y) > 0.5f * zoneSize.y || std::abs(d.z) > 0.5f * zoneSize.z)
        return;
    ai->GoToPosition(point, runToPoint);
    if (audio::AudioSource* voice = ai->vocalFx.get(); voice && !voiceFx.empty()) {
        voice->clip = audio::find_clip(voiceFx);
        voice->pitch = engine::random().range(0.94f, 1.0f);
        voice->play();
    }
    ai->followed = true;
}

} // namespace shooter
