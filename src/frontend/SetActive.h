#pragma once
// Shows or hides a scene-supplied object; a reference the scene left empty is skipped, as
// the menus' panels and buttons are all optional in a scene file.

#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"

inline void SetActive(const engine::Ref<engine::SceneObject>& object, bool on) {
    if (engine::SceneObject* o = object.get()) o->set_active(on);
}
