#pragma once
// The enemy's health bar on the HUD: follows the hit points the soldiers' damage receivers
// publish to one shared value (the one that wrote last: in practice the soldier the player
// is fighting); 200 hit points fill the bar.

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace ui {
class Image;
}

class HEALTHCANVAS : public engine::Component {
public:
    static constexpr float kFullBar = 200.0f;

    float maxhealth = 0.0f;
    float currenthealth = 0.0f;
    engine::Ref<ui::Image> healthfill; // its fill amount (0 to 1) is the bar

    void on_first_frame() override;
    void on_frame() override;
};
