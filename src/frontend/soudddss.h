#pragma once
// The sound on/off button. The choice lives in "Muted" and takes effect through the
// process-wide listener volume, which holds across scene loads; each button applies it
// again when it starts and when it is pressed.

#include <string>

#include "frontend/Music.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace ui {
class Button;
}

class soudddss : public engine::Component {
public:
    engine::Ref<Music> music;               // the keeper, found on the first frame
    engine::Ref<ui::Button> musictoggleButton; // its Image shows the state
    std::string musicOnSprite;              // e.g. "gfx/sound_on.png"
    std::string musicOffSprite;

    void on_first_frame() override;

    // The button's handler. Without a music keeper nothing changes.
    void PasueMusic();
    void UpdateIcon();
};
