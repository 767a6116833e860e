#pragma once
// Moves its object (a camera) through a list of viewpoints, holding each for
// `seconds_each` on the scaled clock, then starting over: how the WorldPreview scene shows
// the world from the player's eye and from above, and what screenshots are taken from.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

class PreviewTour : public engine::Component {
public:
    std::vector<engine::Vec3> positions; // (m) world
    std::vector<engine::Vec3> angles;    // euler degrees (pitch, yaw, roll), one per position
    float seconds_each = 3.0f;

    void on_first_frame() override;
    void on_frame() override;

private:
    void show(int index);
    float elapsed_ = 0.0f;
    int shown_ = -1;
};
