#pragma once
// For the art test scene: moves `camera` from one station (a world position) to the next
// every `seconds_per_station` of unscaled time, looping, so one scene shows every backdrop
// and model to a screenshot script. Each station may have its own pitch in `pitches`
// (degrees; missing ones use 12).

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class SceneObject;
}

class ArtShowcase : public engine::Component {
public:
    engine::Ref<engine::SceneObject> camera;
    std::vector<engine::Vec3> stations;
    std::vector<float> pitches;
    float seconds_per_station = 3.0f;

    void on_first_frame() override;
    void on_frame() override;

private:
    void show(int station);
    float clock_ = 0.0f;
    int shown_ = -1;
};
