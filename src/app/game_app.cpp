#include "app/game_app.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/game_sounds.h"
#include "app/level_start.h"
#include "app/log_files.h"
#include "app/platform_systems.h"
#include "app/save_notice.h"
#include "app/script_runner.h"
#include "bot/Bot.h"
#include "bot/BotGameLink.h"
#include "app/suspendable_clock.h"
#include "core/Scenes.h"
#include "settings/FpsCounter.h"
#include "settings/Settings.h"
#include "app/scene_catalogue.h"
#include "platform/adsdk/simulation.h"
#include "platform/audio/audio_system.h"
#include "platform/device/app_lifecycle.h"
#include "platform/device/application.h"
#include "platform/device/data_directory.h"
#include "platform/device/preferences.h"
#include "platform/device/screen.h"
#include "platform/engine/engine.h"
#include "platform/engine/asset_path.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/scene_file_loader.h"
#include "platform/input/input.h"
#include "platform/render/screenshot.h"
#include "platform/render/window.h"

namespace app {
namespace {

constexpr double kDefaultHeadlessDt = 1.0 / 60.0;
// Without --frames (or a script) a headless run still ends: long enough for the opening scenes.
constexpr long long kDefaultHeadlessFrames = 600;
constexpr const char* kShowcaseScene = "PlatformTest";
const std::ptrdiff_t kGameSceneCount = static_cast<std::ptrdiff_t>(SceneBuildOrder().size());

std::string known_scenes(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) {
        if (n.empty()) continue;
        if (!out.empty()) out += ", ";
        out += n;
    }
    return out.empty() ? "none" : out;
}

void set_sound_suspended(bool suspended) {
    if (audio::AudioSystem* sound = audio::AudioSystem::current()) sound->set_suspended(suspended);
}

} // namespace

int run_game(const Options& options) {
    const auto assets = asset_root();
    // Before the settings are applied: the volumes live in the game's mixer asset.
    engine::set_asset_root(assets);
    const std::vector<std::string> scenes = build_scene_list(assets);

    std::string start = options.scene;
    if (start.empty()) {
        // The first game scene of the build; while none exists yet, the platform showcase.
        auto first = std::find_if(scenes.begin(), scenes.end(), [](const std::string& s) { return !s.empty(); });
        const bool game_scene = first != scenes.end() && first - scenes.begin() < kGameSceneCount;
        auto showcase = std::find(scenes.begin(), scenes.end(), std::string(kShowcaseScene));
        if (!game_scene && showcase != scenes.end()) first = showcase;
        if (first == scenes.end()) {
            std::fprintf(stderr, "ironconvoy: no scene files in \"%s\"\n", (assets / "scenes").c_str());
            return 2;
        }
        // The game starts in its first scene; starting elsewhere without saying so would hide
        // a broken install.
        if (game_scene && first != scenes.begin()) {
            const std::string missing = SceneBuildOrder().front();
            std::fprintf(stderr, "ironconvoy: the first scene \"%s\" is missing: %s\n", missing.c_str(),
                         (assets / "scenes" / (missing + ".json")).c_str());
            return 1;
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

    if (options.seed) engine::random().set_seed(*options.seed);
    const bool headless = options.headless;
    device::set_headless(headless);

    device::prepare_app_lifecycle();
    if (headless) { // laid out as a window of --window's size would be, so a script's fingers land alike
        device::screen().width = options.window_width;
        device::screen().height = options.window_height;
    }
    render::Window window;
    if (!headless) {
        render::WindowSettings settings;
        settings.width = options.window_width;
        settings.height = options.window_height;
        settings.fullscreen = options.fullscreen;
        settings.gles = options.gles;
        if (!window.open(settings)) {
            std::fprintf(stderr, "ironconvoy: cannot open a window (the log line above says why)\n");
            return 1;
        }
        if (!options.touch) input::start_controllers();
    }
    input::set_touch_only(options.touch);
    if (options.safe_area) {
        const auto& a = *options.safe_area;
        device::screen().safe_insets = {static_cast<float>(a[0]), static_cast<float>(a[1]), static_cast<float>(a[2]),
                                        static_cast<float>(a[3])};
        device::screen().simulated_cutout = true;
    }
    if (options.frame_cap) device::screen().frame_cap = *options.frame_cap;
    settings::apply_all(); // the player's settings, over the platform's defaults above
    register_game_sounds();

    // A fixed --dt (and every headless run) steps a virtual clock, so a run repeats exactly.
    const bool virtual_clock = headless || options.dt.has_value();
    // Ads then answer on that clock too, so a scripted run meets them on the same frame.
    adsdk::follow_run_clock(virtual_clock);
    const double dt = options.dt.value_or(kDefaultHeadlessDt);
    std::optional<long long> frames = options.frames;
    // (The bot's run ends with its result, or at its own time limit.)
    if (headless && !frames && options.script.empty() && !options.bot) frames = kDefaultHeadlessFrames;

    if (!options.ads.empty() && !adsdk::load_config(options.ads)) {
        std::fprintf(stderr, "ironconvoy: cannot use the ad settings \"%s\" (the log says why)\n", options.ads.c_str());
        return 2;
    }
    if (!options.ads_trace.empty() && !adsdk::set_trace_file(options.ads_trace)) {
        std::fprintf(stderr, "ironconvoy: cannot write the ad trace \"%s\"\n", options.ads_trace.c_str());
        return 2;
    }

    ScriptRunner script;
    if (!options.script.empty() && !script.load(options.script)) {
        std::fprintf(stderr, "ironconvoy: %s\n", script.message().c_str());
        return 2;
    }
    if (!headless) script.set_screenshot_writer([](const std::filesystem::path& p) { return render::save_screenshot(p); });

    engine::log_info("Iron Convoy starting: scene \"" + start + "\", data directory \"" + data_dir.string() + "\"" +
                     (headless ? ", headless" : ""));
    int status = 0;
    long long ran = 0;
    {
        engine::VirtualClock virtual_time;
        engine::SystemClock real_time;
        SuspendableClock run_clock(virtual_clock ? static_cast<const engine::Clock&>(virtual_time) : real_time);
        engine::Engine eng(&run_clock);
        // In the background the clock stops and the sound device rests (the game saves
        // through its own hook).
        device::set_app_hooks("run clock", [&] { run_clock.stop(); }, [&] { run_clock.go_on(); });
        device::set_app_hooks("sound", [] { set_sound_suspended(true); }, [] { set_sound_suspended(false); });
        PlatformSystems systems(eng, headless ? nullptr : &window);
        settings::FpsCounter::AddTo(eng);
        eng.set_build_scenes(scenes, engine::scene_file_source(assets));
        if (options.level) {
            choose_level_as_the_menus_would(*options.level);
            if (options.bot) shop_as_a_player_would(*options.level);
        }
        if (!eng.load_scene_now(start)) {
            std::fprintf(stderr, "ironconvoy: scene \"%s\" could not be loaded (see the log)\n", start.c_str());
            return 2;
        }
        const bool scripted = !options.script.empty();
        std::unique_ptr<bot::Bot> player_bot;
        if (options.bot) {
            bot::BotSettings bot_settings;
            bot_settings.seed = options.seed.value_or(1);
            bot::link_bot_to_the_game();
            player_bot = std::make_unique<bot::Bot>(bot_settings);
        }
        SaveNotice save_notice;
        while (!eng.quit_requested() && (!frames || ran < *frames)) {
            if (!headless) window.poll_events([](const SDL_Event& e) {
                if (!device::handle_sdl_app_event(e)) input::feed_event(e);
            });
            if (scripted) script.before_frame(eng);
            if (device::in_background()) {
                // No frames in the background: nothing is simulated or drawn. A script still
                // runs (its waits count turns of this loop): it is what brings the app back.
                if (scripted && script.finished()) break;
                if (!virtual_clock) window.wait_for_events(100);
                continue;
            }
            if (virtual_clock) virtual_time.advance(device::paced_frame_seconds(device::screen(), dt));
            if (player_bot) player_bot->before_frame(eng);
            eng.run_frame();
            save_notice.after_frame();
            ++ran;
            if (scripted) {
                script.after_frame(eng);
                if (script.finished()) break;
            }
            if (player_bot && player_bot->outcome() != bot::Bot::Outcome::Playing) {
                if (player_bot->outcome() == bot::Bot::Outcome::Lost) status = 1;
                break;
            }
            if (!eng.unshowable_scene().empty()) {
                std::fprintf(stderr, "ironconvoy: nothing can be shown: scene \"%s\" could not be built (the log names "
                                     "the file)\n", eng.unshowable_scene().c_str());
                status = 1;
                break;
            }
            const bool last = frames && ran == *frames;
            if (last && !options.screenshot.empty() && !headless && !render::save_screenshot(options.screenshot))
                status = 1;
            if (!headless) window.swap();
        }
        if (!options.screenshot.empty() && headless)
            engine::log_warning("--screenshot needs a window: nothing written in a headless run");
        if (scripted && script.status() == ScriptRunner::Status::Failed) {
            std::fprintf(stderr, "ironconvoy: %s\n", script.message().c_str());
            status = 1;
        } else if (scripted && !script.finished() && !eng.quit_requested()) {
            // Out of frames before the script's end: checks that never ran passed nothing.
            // (The game quitting, as its quit button does, ends a script where it stands.)
            std::fprintf(stderr, "ironconvoy: the script did not finish: %s\n", script.unfinished_step().c_str());
            status = 1;
        }
        std::printf("ironconvoy: ran %lld frames%s, ending in scene \"%s\" after %.3f s of game time; "
                    "data in \"%s\"\n",
                    ran, headless ? " headless" : "", eng.active_scene().name().c_str(), eng.time().time(),
                    data_dir.c_str());
        // Scene objects go while the systems that hold their bodies, agents and voices still exist.
        eng.reset_to_empty_scene("Shutdown");
        device::clear_app_hooks("run clock");
        device::clear_app_hooks("sound");
    }
    // A last try for changes the store could not take during the run.
    if (!device::preferences().retry_pending(true))
        engine::log_warning("preference changes of this run could not be saved");
    device::reset_preferences();
    if (!headless) input::stop_controllers();
    window.close();
    engine::log_info("Iron Convoy stopped");
    return status;
}

} // namespace app
