#pragma once
// Command line of the executable.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// A phone build runs touch-only at a battery-friendly 30 frames a second; it has no command
// line to say so.
#ifdef __ANDROID__
inline constexpr bool kPhoneBuild = true;
#else
inline constexpr bool kPhoneBuild = false;
#endif

struct Options {
    bool headless = false;
    std::string scene;              // empty: the first scene of the build
    std::optional<long long> frames; // stop after this many frames
    std::optional<double> dt;       // fixed frame time (seconds) on a virtual clock
    std::optional<std::uint64_t> seed;
    std::string data_dir;           // empty: the default data directory
    int window_width = 1280;        // --window WxH
    int window_height = 720;
    bool fullscreen = false;
    bool gles = false;              // OpenGL ES 3.0 instead of desktop OpenGL
    bool touch = kPhoneBuild;       // touch-only, as on a phone
    std::optional<std::array<int, 4>> safe_area; // insets left, top, right, bottom (pixels)
    std::optional<int> frame_cap = kPhoneBuild ? std::optional<int>(30) : std::nullopt; // frames a second at most
    std::string screenshot;         // PNG written after the last frame
    std::string script;             // automation script to play
    bool bot = false;               // the bot plays, through the input layer (src/bot)
    std::optional<int> level;       // --level N: straight into level N of "GamePlay"
    std::string ads;                // ad network simulation settings (JSON)
    std::string ads_trace;          // JSON lines of every ad call and event
    bool help = false;
};

struct ParseResult {
    Options options;
    std::string error; // one line; empty on success
    bool ok() const { return error.empty(); }
};

ParseResult parse_options(const std::vector<std::string>& args);
std::string usage_text();

} // namespace app
