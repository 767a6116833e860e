#include "frontend/SplashScreen.h"

#include "core/FirstRunInitialization.h"
#include "core/GameManager.h"
#include "platform/audio/audio_listener.h"
#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/input/input.h"

void SplashScreen::on_created() {
    input::set_cursor_locked(false);
    // A previous run of the process may have left the game paused (a scene reload from a
    // paused level), so the splash undoes both halves of a pause.
    engine::time().set_time_scale(1.0f);
    audio::set_listener_paused(false);
    if (!GameManager::Instance().Initialized) InitializeGame();
}

void SplashScreen::InitializeGame() { FirstRunInitialization::Run(); }

IRONCONVOY_COMPONENT(SplashScreen) { type.method("InitializeGame", &SplashScreen::InitializeGame); }
