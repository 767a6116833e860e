#include "app/game_sounds.h"

#include <cstdlib>

#include "frontend/FrontEndSounds.h"
#include "platform/audio/clip_library.h"
#include "platform/audio/synth_sounds.h"
#include "vehicles/VehicleSounds.h"

namespace app {

std::filesystem::path baked_clip_dir() {
    if (const char* env = std::getenv("IRONCONVOY_BAKED_CLIP_DIR"); env && *env) return env;
    return IRONCONVOY_BAKED_CLIP_DIR;
}

void register_game_sounds() {
    audio::synth::register_stock_sounds(); // scenes name them like clip files: "synth/click"
    RegisterFrontEndSounds();               // the menus' music and UI sounds: "synth/ui_click"
    RegisterVehicleSounds();                // engines, tyres and crashes: "synth/crash_heavy_1"
    audio::set_baked_clip_dir(baked_clip_dir());
}

} // namespace app
