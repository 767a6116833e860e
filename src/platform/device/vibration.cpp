/*
 * Plays rumble on the first haptic device that supports it, and logs the request when nothing
 * plays. Requests are counted before the switch and the device are checked, so the count includes
 * those that never reach hardware. The opened device stays in shared state until close_haptics or
 * an SDL haptic shutdown.
 */
#include "platform/device/vibration.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/device/application.h"
#include "platform/engine/log.h"

namespace device {
namespace {

struct VibrationState {
    int count = 0;
    int last_ms = 0;
    SDL_Haptic* haptic = nullptr;
    bool searched = false; // looked for a device already: don't rescan on every call
    bool enabled = true;
};

VibrationState& state() {
    static VibrationState s;
    return s;
}

SDL_Haptic* find_haptic() {
    VibrationState& s = state();
    // Shutting SDL down closes its devices behind our back.
    if (s.haptic && !SDL_WasInit(SDL_INIT_HAPTIC)) {
        // The handle went with the subsystem, so it is dropped without a close.
        s.haptic = nullptr;
        s.searched = false;
    }
    if (s.haptic || s.searched) return s.haptic;
    // Set before the search so that a failure is remembered too; after one, only close_haptics
    // allows another search.
    s.searched = true;
    if (!SDL_WasInit(SDL_INIT_HAPTIC) && SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (!haptic) continue;
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            s.haptic = haptic;
            break;
        }
        SDL_HapticClose(haptic);
    }
    return s.haptic;
}

} // namespace

void vibrate(int milliseconds) {
    VibrationState& s = state();
    // A negative length would wrap in the Uint32 cast below: -1 would become 4294967295 ms.
    milliseconds = std::max(milliseconds, 0);
    ++s.count;
    s.last_ms = milliseconds;
    if (!s.enabled) {
        engine::log_info("vibrate " + std::to_string(milliseconds) + " ms (switched off)");
        return;
    }
    SDL_Haptic* haptic = headless() ? nullptr : find_haptic();
    if (haptic && SDL_HapticRumblePlay(haptic, 1.0f, static_cast<Uint32>(milliseconds)) == 0)
        return;
    engine::log_info("vibrate " + std::to_string(milliseconds) + " ms (no haptic device)");
}

void set_vibration_enabled(bool on) { state().enabled = on; }
bool vibration_enabled() { return state().enabled; }

int vibration_count() { return state().count; }
int last_vibration_ms() { return state().last_ms; }

void close_haptics() {
    VibrationState& s = state();
    if (s.haptic && SDL_WasInit(SDL_INIT_HAPTIC)) SDL_HapticClose(s.haptic);
    s.haptic = nullptr;
    s.searched = false;
}

} // namespace device
