#pragma once
// One player character of the gameplay scene (the soldier on foot or a vehicle) with the
// on-screen controls that belong to it; exactly one character is active at a time.

#include "platform/engine/object.h"

namespace engine {
class SceneObject;
}
namespace ui {
class CanvasGroup;
}

struct Player_Attributes {
    engine::Ref<engine::SceneObject> PlayerObject;
    engine::Ref<ui::CanvasGroup> PlayerControls; // shown only while this character is active
};
