/*
 * Registers the character object and its controls with the engine's reflection, under their own
 * member names.
 */
#include "level/Player_Attributes.h"

#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/canvas_group.h"

IRONCONVOY_RECORD(Player_Attributes) {
    type.field("PlayerObject", &Player_Attributes::PlayerObject)
        .field("PlayerControls", &Player_Attributes::PlayerControls);
}
