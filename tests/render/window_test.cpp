// The window: no display fails with a message that says what to do; events are passed on
// and a close request asks the engine to quit.

#include <SDL.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "gl_fixture.h"
#include "platform/engine/log.h"
#include "platform/render/window.h"

namespace {

// Hides both display variables for as long as it lives and puts back those that existed. The flags
// tell a variable that was set but empty from one that was absent, which must stay absent
// afterwards.
class DisplayVariable {
public:
    DisplayVariable() {
        // The value is copied into a string because the pointer from getenv may not survive the
        // unsetenv that follows.
        if (const char* d = std::getenv("DISPLAY")) saved_ = d, had_ = true;
        unsetenv("DISPLAY");
        if (const char* w = std::getenv("WAYLAND_DISPLAY")) wayland_ = w, had_wayland_ = true;
        unsetenv("WAYLAND_DISPLAY");
    }
    ~DisplayVariable() {
        if (had_) setenv("DISPLAY", saved_.c_str(), 1);
        if (had_wayland_) setenv("WAYLAND_DISPLAY", wayland_.c_str(), 1);
    }

private:
    std::string saved_, wayland_;
    bool had_ = false, had_wayland_ = false;
};

TEST(Window, WithoutADisplayOpenFailsWithAClearMessage) {
    // SDL picks its video driver when video starts, so removing the variables proves nothing once
    // video is running or a driver is forced by name.
    if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "video already running in this process";
    if (std::getenv("SDL_VIDEODRIVER")) GTEST_SKIP() << "a video driver is forced";
    DisplayVariable no_display;
    engine::LogCapture log;
    render::Window window;
    render::WindowSettings settings;
    settings.hidden = true;
    EXPECT_FALSE(window.open(settings));
    EXPECT_FALSE(window.is_open());
    EXPECT_EQ(log.count(engine::LogLevel::Error, "no display: set DISPLAY or run under xvfb-run, or use --headless"), 1);
}

} // namespace


namespace rendertest {
namespace {

TEST_F(GlScene, WindowPassesEventsOnAndACloseRequestQuitsTheEngine) {
    SDL_Event user{};
    user.type = SDL_KEYDOWN;
    SDL_PushEvent(&user);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    int keys = 0, quits = 0;
    // Both events wait in SDL's queue until this call hands them to the callback. Adding the
    // comparison's result counts 1 for a match and 0 otherwise.
    window.poll_events([&](const SDL_Event& e) {
        keys += e.type == SDL_KEYDOWN;
        quits += e.type == SDL_QUIT;
    });
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(quits, 1); // input sees it too
    EXPECT_TRUE(engine.quit_requested());
    EXPECT_EQ(device::screen().width, window.drawable_width());
    EXPECT_EQ(device::screen().height, window.drawable_height());
}

} // namespace
} // namespace rendertest
