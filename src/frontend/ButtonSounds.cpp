#include "frontend/ButtonSounds.h"

#include <utility>

#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/button.h"

// However it goes (scene unload, engine shutdown), a freed component must not be called.
ButtonSounds::~ButtonSounds() {
    if (observer_ != 0) ui::remove_click_observer(observer_);
}

void ButtonSounds::on_created() {
    audio::AudioSource* source = object().get_component<audio::AudioSource>();
    if (!source) {
        source = object().add_component<audio::AudioSource>();
        source->play_on_awake = false;
        source->ignore_listener_pause = true;
    }
    source_ = source;
}

void ButtonSounds::on_enabled() {
    if (observer_ == 0) observer_ = ui::add_click_observer([this](ui::Button&) { clicked(); });
}

void ButtonSounds::on_disabled() {
    if (observer_ != 0) ui::remove_click_observer(observer_);
    observer_ = 0;
}

void ButtonSounds::clicked() {
    audio::AudioSource* source = source_.get();
    if (!source || !source->active_and_enabled()) return;
    // Looked up per click: cheap, and a clip registered after the scene loaded still plays.
    if (audio::ClipHandle sound = audio::find_clip(clip)) {
        source->play_one_shot(std::move(sound), volume);
        ++plays_;
    }
}

IRONCONVOY_COMPONENT(ButtonSounds) {
    type.field("clip", &ButtonSounds::clip).field("volume", &ButtonSounds::volume);
}
