#pragma once
// What the game knows of the screen. Headless runs keep fixed values (below) that tests may
// change; a windowed run fills them from the display.

namespace device {

// Sleep time-out meaning the screen never dims while the game runs.
inline constexpr int never_sleep = -1;
// Target frame rate meaning the platform's default pace.
inline constexpr int platform_frame_rate = -1;

// Edges of the screen that the hardware or the system covers (a notch, a camera hole,
// rounded corners, a gesture bar), in pixels: the HUD, menus and touch controls keep to the
// rest, the safe area. The 3D view still fills the whole screen.
struct SafeInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const SafeInsets&) const = default;
};

struct Screen {
    int width = 1280;   // pixels
    int height = 720;   // pixels
    float dpi = 160.0f; // dots per inch
    int refresh_rate = 60; // Hz
    int sleep_timeout = never_sleep; // seconds, or never_sleep; change it with set_sleep_timeout
    int target_frame_rate = platform_frame_rate; // frames per second, or platform_frame_rate
    // The platform's upper bound under whatever the game asks for (0: none): a phone runs
    // at 30 frames a second, which the battery likes (--frame-cap).
    int frame_cap = 0;
    // The player's vsync choice; a window follows it at its next swap.
    bool vsync = true;
    SafeInsets safe_insets;
    // A desktop standing in for a phone (--safe-area): the covered edges are painted black
    // over everything, as the notch would hide them.
    bool simulated_cutout = false;

    // Scale of one density-independent pixel: 1 at 160 dpi.
    float density() const { return dpi / 160.0f; }
    // The safe area's size in pixels (never below 0).
    float safe_width() const {
        const float w = static_cast<float>(width) - safe_insets.left - safe_insets.right;
        return w > 0 ? w : 0;
    }
    float safe_height() const {
        const float h = static_cast<float>(height) - safe_insets.top - safe_insets.bottom;
        return h > 0 ? h : 0;
    }
};

Screen& screen();

// How long a frame of `dt` seconds lasts on a virtual clock under the frame cap: a capped
// game cannot run frames faster than the cap allows, so a headless or --dt run paces its
// clock the way the window paces a real one.
double paced_frame_seconds(const Screen& screen, double dt);

// Back to the headless values (tests).
void reset_screen();

// Reads size, refresh rate and dpi of the current display when SDL video is running, and
// applies the sleep time-out to it; does nothing otherwise.
void refresh_screen_from_display();

// Records the time-out and, when SDL video is running, keeps the screen awake for
// never_sleep (lets the system decide otherwise).
void set_sleep_timeout(int seconds);

} // namespace device
