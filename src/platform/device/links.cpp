/*
 * Hands links to the system through SDL and remembers the last one requested.
 */
#include "platform/device/links.h"

#include <SDL.h>

#include "platform/device/application.h"
#include "platform/engine/log.h"

namespace device {
namespace {

std::string& last_link() {
    static std::string link;
    return link;
}

} // namespace

bool open_link(std::string_view url) {
    if (url.empty()) {
        engine::log_warning("open link: the link is empty");
        return false;
    }
    // Stored before the attempt, so last_opened_link() also reports links that failed or were
    // skipped in a headless run. The copy also supplies the terminating zero that a string_view
    // may lack.
    last_link() = std::string(url);
    if (headless()) {
        engine::log_info("open link " + last_link() + " (headless: not opened)");
        return true;
    }
    engine::log_info("open link " + last_link());
    if (SDL_OpenURL(last_link().c_str()) != 0) {
        engine::log_warning("cannot open link " + last_link() + ": " + SDL_GetError());
        return false;
    }
    return true;
}

std::string last_opened_link() { return last_link(); }

} // namespace device
