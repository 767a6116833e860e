/*
 * Keeps the listener volume and the button's sprite in step with the stored mute setting. Both the
 * first frame and a press end in UpdateIcon, which reads the setting afresh instead of keeping a
 * copy.
 */
#include "frontend/soudddss.h"

#include "core/PreferenceKeys.h"
#include "platform/audio/audio_listener.h"
#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

void soudddss::on_first_frame() {
    music = engine::find_component<Music>();
    UpdateIcon();
}

void soudddss::UpdateIcon() {
    const bool muted = PreferenceKeys::GetInt(PreferenceKeys::Muted) != 0;
    audio::set_listener_volume(muted ? 0.0f : 1.0f);
    // The volume is already set above, so a missing button or Image costs just the icon.
    if (ui::Button* button = musictoggleButton.get())
        if (ui::Image* image = button->object().get_component<ui::Image>())
            image->sprite = muted ? musicOffSprite : musicOnSprite;
}

void soudddss::PasueMusic() {
    Music* keeper = music.get();
    if (!keeper) return;
    keeper->ToggleSounds();
    // Comes after the toggle, because it shows whatever setting is stored by then.
    UpdateIcon();
}

IRONCONVOY_COMPONENT(soudddss) {
    type.field("music", &soudddss::music)
        .field("musictoggleButton", &soudddss::musictoggleButton)
        .field("musicOnSprite", &soudddss::musicOnSprite)
        .field("musicOffSprite", &soudddss::musicOffSprite)
        .method("PasueMusic", &soudddss::PasueMusic)
        .method("UpdateIcon", &soudddss::UpdateIcon);
}
