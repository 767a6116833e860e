#pragma once
// The enemy's health bar on the HUD, under the coins: the hit points of the enemy the player
// hit last, as the soldiers' damage receivers (and the range's training targets) publish
// them to one shared value; 200 hit points fill the bar. The bar shows only while that enemy
// stands (before the first hit and once he is down there is nobody to show); its label
// beside it says so and how many enemies are left ("ENEMY · 7 LEFT"), and without the bar
// the count stands in its place ("7 ENEMIES LEFT").

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace ui {
class Image;
class Text;
}

class HEALTHCANVAS : public engine::Component {
public:
    static constexpr float kFullBar = 200.0f;

    float maxhealth = 0.0f;
    float currenthealth = 0.0f;
    engine::Ref<ui::Image> healthfill; // its fill amount (0 to 1) is the bar
    // What the bar is and the enemies left; made on the first frame when the scene gives none.
    engine::Ref<ui::Text> label;
    std::string labelText = "ENEMY";

    void on_first_frame() override;
    void on_frame() override;

private:
    void MakeLabel();
    void Show(bool shown);
};
