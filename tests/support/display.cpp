/*
 * Turns each obstacle to opening a hidden test window into text: an empty string means go on,
 * anything else is the reason to report. DISPLAY is checked first, so without one no window is
 * tried.
 */
#include "support/display.h"

#include <cstdlib>

#include "platform/engine/log.h"

namespace testsupport {

bool display_required() {
    const char* v = std::getenv("IRONCONVOY_REQUIRE_DISPLAY");
    return v && std::string(v) == "1";
}

std::string display_missing() {
    const char* d = std::getenv("DISPLAY");
    return d && *d ? "" : "needs a display (scripts/check runs this under Xvfb)";
}

std::string open_hidden_window(render::Window& window, int width, int height) {
    if (std::string why = display_missing(); !why.empty()) return why;
    render::WindowSettings settings;
    settings.width = width;
    settings.height = height;
    settings.vsync = false;
    settings.hidden = true;
    engine::LogCapture log; // the reason goes into the test's message instead
    if (window.open(settings)) return "";
    std::string why = "no hidden window with a GL 3.3 context";
    // Each record logged during the failed open is appended, separated by colons.
    for (const engine::LogRecord& r : log.records()) why += ": " + r.text;
    return why;
}

} // namespace testsupport
