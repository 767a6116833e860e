/*
 * Keeps one music object alive across scene loads and flips the stored mute flag.
 */
#include "frontend/Music.h"

#include "core/PreferenceKeys.h"
#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

engine::Ref<Music> Music::Instance;

void Music::on_created() {
    // A duplicate must return here, before it can replace Instance or be kept across loads.
    if (Instance && Instance.get() != this) {
        object().destroy();
        return;
    }
    Instance = this;
    engine::Engine& engine = engine::current_engine();
    // An object already in the persistent scene needs no move.
    if (&object().scene() != &engine.persistent_scene()) engine.keep_across_loads(object());
}

void Music::ToggleSounds() {
    const int muted = PreferenceKeys::GetInt(PreferenceKeys::Muted);
    PreferenceKeys::SetInt(PreferenceKeys::Muted, muted == 0 ? 1 : 0);
}

IRONCONVOY_COMPONENT(Music) { type.method("ToggleSounds", &Music::ToggleSounds); }
