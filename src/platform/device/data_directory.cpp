#include "platform/device/data_directory.h"

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/engine/log.h"

namespace device {
namespace {

std::filesystem::path& override_directory() {
    static std::filesystem::path directory;
    return directory;
}

std::filesystem::path platform_directory() {
    char* path = SDL_GetPrefPath("IronConvoy", "Mission");
    if (!path) {
        // Without a home directory there is nowhere better; the working directory still
        // lets a session keep its progress.
        engine::log_warning(std::string("no per-user data directory (") + SDL_GetError() +
                            "); using ./IronConvoy");
        return std::filesystem::path("IronConvoy");
    }
    std::filesystem::path directory(path);
    SDL_free(path);
    // SDL ends the path with a separator; drop it so the path compares and prints cleanly.
    if (!directory.has_filename()) directory = directory.parent_path();
    return directory;
}

std::filesystem::path resolve() {
    if (!override_directory().empty()) return override_directory();
    if (const char* env = std::getenv("IRONCONVOY_DATA_DIR"); env && *env)
        return std::filesystem::path(env);
    return platform_directory();
}

} // namespace

std::filesystem::path data_directory() {
    std::filesystem::path directory = resolve();
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error)
        engine::log_warning("cannot create data directory " + directory.string() + ": " +
                            error.message());
    return directory;
}

void set_data_directory(std::filesystem::path directory) {
    override_directory() = std::move(directory);
}

} // namespace device
