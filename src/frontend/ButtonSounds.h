#pragma once
// Plays `clip` whenever any button anywhere is clicked, while this component is enabled.
// A menu scene carries one object with it; the sound goes through an AudioSource on the
// same object (added when missing), which keeps playing while the listener is paused.

#include "platform/engine/asset_path.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace audio {
class AudioSource;
}

class ButtonSounds : public engine::Component {
public:
    engine::AssetPath clip{"synth/ui_click"};
    float volume = 0.8f; // 0..1

    ~ButtonSounds() override;
    void on_created() override;
    void on_enabled() override;
    void on_disabled() override;

    // Clicks it has sounded since it was created.
    int plays() const { return plays_; }

private:
    void clicked();

    engine::Ref<audio::AudioSource> source_;
    int observer_ = 0; // 0: not listening
    int plays_ = 0;
};
