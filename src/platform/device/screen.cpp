/*
 * Keeps one process-wide Screen record and copies the first display's mode and dpi into it while
 * SDL video runs. A reading that fails or is not positive leaves the earlier value in place. The
 * sleep time-out is recorded before it is applied, so one set too early takes effect at the next
 * refresh.
 */
#include "platform/device/screen.h"

#include <SDL.h>

namespace device {
namespace {

bool video_running() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

void apply_sleep_timeout(int seconds) {
    if (!video_running()) return;
    if (seconds == never_sleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

} // namespace

Screen& screen() {
    static Screen s;
    return s;
}

void reset_screen() { screen() = Screen{}; }

void refresh_screen_from_display() {
    if (!video_running()) return;
    Screen& s = screen();
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0) {
        if (mode.w > 0 && mode.h > 0) {
            s.width = mode.w;
            s.height = mode.h;
        }
        if (mode.refresh_rate > 0) s.refresh_rate = mode.refresh_rate;
    }
    float diagonal_dpi = 0.0f;
    if (SDL_GetDisplayDPI(0, &diagonal_dpi, nullptr, nullptr) == 0 && diagonal_dpi > 0.0f)
        s.dpi = diagonal_dpi;
    // The time-out may have been set before the window existed.
    apply_sleep_timeout(s.sleep_timeout);
}

void set_sleep_timeout(int seconds) {
    screen().sleep_timeout = seconds;
    apply_sleep_timeout(seconds);
}

double paced_frame_seconds(const Screen& screen, double dt) {
    if (screen.frame_cap <= 0) return dt;
    // With a cap of 50 the period is 0.02 s: a dt of 0.01 is stretched to 0.02, while 0.05 passes
    // unchanged.
    const double period = 1.0 / static_cast<double>(screen.frame_cap);
    return dt < period ? period : dt;
}

} // namespace device
