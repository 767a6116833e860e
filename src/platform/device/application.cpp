/*
 * Answers process-wide questions about the app and passes a quit request on to the running engine.
 */
#include "platform/device/application.h"

#include <SDL.h>

#include <optional>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace device {
namespace {

std::optional<bool>& headless_setting() {
    static std::optional<bool> setting;
    return setting;
}

} // namespace

const char* application_identifier() { return "com.ironconvoy.mission"; }

void quit() {
    engine::Engine* running = engine::Engine::current();
    if (!running) {
        engine::log_info("quit requested with no engine running");
        return;
    }
    running->request_quit();
}

void set_headless(bool headless) { headless_setting() = headless; }

bool headless() {
    // An explicit setting wins, even when it is false; without one the answer may change as SDL
    // video starts or stops.
    if (headless_setting()) return *headless_setting();
    return SDL_WasInit(SDL_INIT_VIDEO) == 0;
}

} // namespace device
