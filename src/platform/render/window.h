#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context, or OpenGL ES 3.0 where desktop GL
// is missing or ES is asked for (gl_context.h); resizable, vsync by default. It paces frames
// to device::screen()'s target frame rate and frame cap (see swap). It fills
// device::screen() with the drawable size and keeps it current on resizes.

#include <functional>
#include <string>

#include "platform/render/gl_context.h"

union SDL_Event;

namespace device {
struct Screen;
}

namespace render {

// The rate the window paces frames to: the game's target frame rate, lowered to the
// platform's frame cap; 0 when there is nothing to pace (no target, or vsync already holds
// the display's rate and the rate asked for is not below it).
int paced_frame_rate(const device::Screen& screen, bool vsync);

struct WindowSettings {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    std::string title = "Iron Convoy";
    bool hidden = false; // tests and benchmarks: render without showing anything
    bool gles = false;   // OpenGL ES 3.0 even where desktop GL is there (--gles)
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False (logged) when there is no display or no GL 3.3 core nor ES 3.0 context.
    bool open(const WindowSettings& settings);
    void close();
    bool is_open() const { return window_ != nullptr; }

    // Hands every pending event to `handler` (input consumes them). A close request asks the
    // current engine to quit; a resize updates the drawable size and device::screen().
    void poll_events(const std::function<void(const SDL_Event&)>& handler);
    // Shows the frame; waits for the target frame rate (or the lower frame cap) when vsync
    // is off or that rate is below the display's.
    void swap();
    // Sleeps until an event is pending or `milliseconds` pass (the app in the background).
    void wait_for_events(int milliseconds);

    int drawable_width() const { return drawable_w_; }
    int drawable_height() const { return drawable_h_; }
    void refresh_drawable_size();

    void* sdl_window() const { return window_; }  // SDL_Window*
    void* gl_context() const { return context_; } // SDL_GLContext
    bool vsync() const { return vsync_; }

private:
    // One try at a window with a context of `api`; leaves nothing behind when it fails.
    bool create_window(const WindowSettings& settings, GlApi api);
    void close_window();

    void* window_ = nullptr;
    void* context_ = nullptr;
    int drawable_w_ = 0, drawable_h_ = 0;
    bool vsync_ = true;
    double next_frame_time_ = 0.0;
};

} // namespace render
