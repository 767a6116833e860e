/*
 * Chooses between two level starts from one integer kept in the device preferences. While it is
 * zero or less, on_first_frame turns the load fade's image off, schedules StartGame for TimeToLand
 * later and stores a positive value. Once it is positive, the image goes on and StartGame runs in
 * the same frame. Both paths end in StartGame, which swaps the landing camera for the level's
 * objects and sets the view distance.
 */
#include "level/LandManagerAR.h"

#include <string>

#include "core/PreferenceKeys.h"
#include "frontend/SetActive.h"
#include "platform/device/preferences.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/render/camera.h"
#include "platform/shooter/pain_fade.h"
#include "platform/shooter/player_controller.h"
#include "platform/ui/image.h"

namespace {

constexpr int kLandingShown = 100;

// Changes only the image's enabled flag; a missing player, fade object or image makes this a
// no-op.
void EnableFade(bool on) {
    auto* player = engine::find_component<shooter::PlayerController>();
    engine::SceneObject* fade = player ? player->level_load_fade.get() : nullptr;
    if (ui::Image* image = fade ? fade->get_component<ui::Image>() : nullptr) image->set_enabled(on);
}

} // namespace

void LandManagerAR::on_first_frame() {
    device::PreferenceStore& preferences = device::preferences();
    const int shown = preferences.get_int(PreferenceKeys::LandingShown, 0);
    engine::log_info(std::to_string(shown));
    if (shown <= 0) {
        EnableFade(false);
        engine::log_info("slow");
        // The string has to match the method name registered at the end of the file.
        invoke("StartGame", TimeToLand);
        // Stored as the landing begins, not when StartGame runs.
        preferences.set_int(PreferenceKeys::LandingShown, kLandingShown);
    } else {
        EnableFade(true);
        StartGame();
        engine::log_info("fasst");
    }
}

void LandManagerAR::StartGame() {
    for (const auto& item : showItemms) SetActive(item, true);
    SetActive(LandCamera, false);
    if (auto* pain = engine::find_component<shooter::PainFade>())
        if (auto* camera = pain->object().get_component<render::Camera>()) camera->far_clip_plane = LevelFarClip;
}

IRONCONVOY_COMPONENT(LandManagerAR) {
    type.field("showItemms", &LandManagerAR::showItemms)
        .field("LandCamera", &LandManagerAR::LandCamera)
        .field("TimeToLand", &LandManagerAR::TimeToLand)
        .field("LevelFarClip", &LandManagerAR::LevelFarClip)
        .method("StartGame", &LandManagerAR::StartGame);
}
