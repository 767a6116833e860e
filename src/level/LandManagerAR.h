#pragma once
// The landing at the first level start on a device: a camera films the arrival for a few
// seconds before the level's items appear. Later starts skip it.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

class LandManagerAR : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> showItemms; // shown when the landing is over
    engine::Ref<engine::SceneObject> LandCamera;
    float TimeToLand = 11.0f; // seconds
    // Far clipping plane of the player's camera once the level shows: the levels of a large
    // map need more than the 20 m a small one may want.
    float LevelFarClip = 20.0f;

    void on_first_frame() override;
    void StartGame();
};
