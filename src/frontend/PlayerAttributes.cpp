/*
 * Registers the fields of a gun list entry.
 */
#include "frontend/PlayerAttributes.h"

#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/image.h"

// Locked is registered like the rest, but PlayerSelection::GetPlayerInfo recomputes it whenever it
// shows the entry, so a value set beforehand lasts only until then.
IRONCONVOY_RECORD(PlayerAttributes) {
    type.field("Name", &PlayerAttributes::Name)
        .field("Info", &PlayerAttributes::Info)
        .field("imgInfo", &PlayerAttributes::imgInfo)
        .field("PlayerObject", &PlayerAttributes::PlayerObject)
        .field("Range", &PlayerAttributes::Range)
        .field("Accurracy", &PlayerAttributes::Accurracy)
        .field("Damage", &PlayerAttributes::Damage)
        .field("Locked", &PlayerAttributes::Locked)
        .field("LevelRequired", &PlayerAttributes::LevelRequired);
}
