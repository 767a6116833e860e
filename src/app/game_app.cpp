#include "app/game_app.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/log_files.h"
#include "app/scene_catalogue.h"
#include "platform/device/application.h"
#include "platform/device/data_directory.h"
#include "platform/device/preferences.h"
#include "platform/engine/engine.h"
#include "platform/engine/asset_path.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/scene_file_loader.h"

namespace app {
namespace {

constexpr double kDefaultHeadlessDt = 1.0 / 60.0;
// Without --frames a headless run still ends: long enough to play the opening scenes.
constexpr long long kDefaultHeadlessFrames = 600;

std::string known_scenes(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) {
        if (n.empty()) continue;
        if (!out.empty()) out += ", ";
        out += n;
    }
    return out.empty() ? "none" : out;
}

} // namespace

int run_game(const Options& options) {
    const auto assets = asset_root();
    const std::vector<std::string> scenes = build_scene_list(assets);

    std::string start = options.scene;
    if (start.empty()) {
        auto first = std::find_if(scenes.begin(), scenes.end(), [](const std::string& s) { return !s.empty(); });
        if (first == scenes.end()) {
            std::fprintf(stderr, "ironconvoy: no scene files in \"%s\"\n", (assets / "scenes").c_str());
            return 2;
        }
        start = *first;
    } else if (std::find(scenes.begin(), scenes.end(), start) == scenes.end()) {
        std::fprintf(stderr, "ironconvoy: unknown scene \"%s\" (known: %s)\n", start.c_str(),
                     known_scenes(scenes).c_str());
        return 2;
    }

    if (!options.data_dir.empty()) device::set_data_directory(options.data_dir);
    const auto data_dir = device::data_directory();
    LogOutputs logs(data_dir, true);

    // No window exists in this build yet, so every run is headless.
    const bool headless = true;
    device::set_headless(headless);
    if (!options.headless) engine::log_info("no window in this build yet: running headless");
    if (options.seed) engine::random().set_seed(*options.seed);

    const double dt = options.dt.value_or(kDefaultHeadlessDt);
    const long long frames = options.frames.value_or(kDefaultHeadlessFrames);

    engine::log_info("Iron Convoy starting: scene \"" + start + "\", data directory \"" + data_dir.string() + "\"");
    long long ran = 0;
    {
        engine::VirtualClock clock;
        engine::Engine eng(&clock);
        engine::set_asset_root(assets);
        eng.set_build_scenes(scenes, engine::scene_file_source(assets));
        if (!eng.load_scene_now(start)) {
            std::fprintf(stderr, "ironconvoy: scene \"%s\" could not be loaded (see the log)\n", start.c_str());
            return 2;
        }
        for (; ran < frames && !eng.quit_requested(); ++ran) {
            clock.advance(dt);
            eng.run_frame();
        }
        std::printf("ironconvoy: ran %lld frames headless, ending in scene \"%s\" after %.3f s of game time; "
                    "data in \"%s\"\n",
                    ran, eng.active_scene().name().c_str(), eng.time().time(), data_dir.c_str());
    }
    device::reset_preferences();
    engine::log_info("Iron Convoy stopped");
    return 0;
}

} // namespace app
