#pragma once
// The red of being hit: a vignette that flares with each hit and fades, stronger as health
// runs low, with a bright arc on the side of the screen the hit came from. Sits on the
// main camera (the level's set-up finds the pain-fade camera by it). Hits without a place
// they came from (falls, hunger) flare the vignette but show no direction.

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace shooter {

class PlayerController;

class PainFade : public engine::Component {
public:
    engine::Ref<PlayerController> player;
    float fade_seconds = 0.8f;
    float direction_seconds = 1.5f;

    float intensity = 0.0f;      // 0..1 of the vignette this frame
    float hint_angle = 0.0f;     // degrees clockwise from straight ahead
    float hint_intensity = 0.0f; // 0..1

    void on_first_frame() override;
    void on_frame() override;
    void on_gui() override;
};

} // namespace shooter
