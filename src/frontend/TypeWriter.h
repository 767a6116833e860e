#pragma once
// Types the mission briefing of the chosen level into the UI text on its object, one
// character at a time, with a soft click per character. Levels without a written briefing
// type the scene's own `message`.

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/engine/asset_path.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace audio {
class AudioSource;
}
namespace ui {
class Text;
}

class TypeWriter : public engine::Component {
public:
    float letterPause = 1.0f;                        // scaled seconds after each character (>= 0)
    engine::AssetPath sound{"synth/type_click"};     // the click; empty types silently
    float soundVolume = 0.35f;                       // 0..1: a click, not a clatter
    std::string message;                             // typed when the level has no briefing
    engine::Ref<ui::Text> textComp;                  // found on the object on the first frame

    void on_first_frame() override;

private:
    engine::Routine TypeText();
    void Click();

    engine::Ref<audio::AudioSource> voice_;
    audio::ClipHandle click_;
};
