// Every scene file with a camera, run as the executable runs it (the same platform systems:
// input, ads, physics, navigation, animation, audio, UI, and the renderer when a display is
// there), makes no heap allocation in a frame once it has settled.
//
// Scenes are found in assets/scenes/, so a new scene with a camera joins by being there.
// A frame in which the scene switches (the splash screen handing over, say) is the switch's,
// not the steady state's, so the count restarts after it. The vehicle test ground is
// measured with the jeep driven by touch: full lock, a hand-brake slide laying marks and
// smoke, then the brake (vehicle_track_drive.h); the test fails if that did not happen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/platform_systems.h"
#include "app/scene_catalogue.h"
#include "app/game_sounds.h"
#include "platform/audio/clip_library.h"
#include "platform/device/application.h"
#include "platform/device/data_directory.h"
#include "platform/device/preferences.h"
#include "platform/engine/asset_path.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_file_loader.h"
#include "platform/render/window.h"
#include "support/allocation_counter.h"
#include "support/temp_dir.h"
#include "vehicle_track_drive.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = IRONCONVOY_TEST_ASSET_DIR;
constexpr int kWarmUpFrames = 240; // routines started, pools grown, first clips synthesised
constexpr int kMeasuredFrames = 60;
// With a window every frame is drawn in software: fewer frames keep the run short.
constexpr int kWindowedWarmUpFrames = 120;
constexpr int kWindowedMeasuredFrames = 30;

// A level opens with its briefing being typed and read and, on a device's first level, the
// landing: both end by themselves and are the level's start, not its steady state. The
// soldiers' yard opens with every side sighting the other at once: the first round of
// alerts and taunts takes a device source for each line spoken together, once.
int opening_frames(const std::string& scene) {
    if (scene == "GamePlay") return 8 * 60;
    if (scene == "NpcRange") return 10 * 60;
    return 0;
}

bool has_camera(const nlohmann::json& scene) {
    if (!scene.contains("objects") || !scene["objects"].is_array()) return false;
    for (const auto& o : scene["objects"])
        if (o.contains("components") && o["components"].is_array())
            for (const auto& c : o["components"])
                if (c.value("type", "") == "Camera") return true;
    return false;
}

std::vector<std::string> scenes_with_a_camera() {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(kAssets / "scenes")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
        if (!scene.is_discarded() && has_camera(scene)) out.push_back(entry.path().stem().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

struct FrameCount {
    std::string scene; // where the measured frames ran
    std::int64_t allocations = 0; // the graphics driver's own left out
    int frames = 0;
    std::string not_played; // what a scene's drive should have done and did not
};

// Loads `name` and runs it with every platform system; the renderer too when `window` is given.
FrameCount run_scene(const std::string& name, render::Window* window) {
    testsupport::TempDir data;
    device::set_data_directory(data.path());
    device::reset_preferences();
    device::preferences().set_int("GDPR", 1); // a returning player who answered the privacy question
    device::set_headless(window == nullptr);
    FrameCount result;
    {
        engine::VirtualClock clock;
        engine::Engine eng(&clock);
        app::PlatformSystems systems(eng, window);
        engine::set_asset_root(kAssets);
        eng.set_build_scenes(app::build_scene_list(kAssets), engine::scene_file_source(kAssets));
        if (!eng.load_scene_now(name)) {
            ADD_FAILURE() << "scene " << name << " did not load";
            return result;
        }
        const int warm_up = (window ? kWindowedWarmUpFrames : kWarmUpFrames) + opening_frames(name);
        const int measured = window ? kWindowedMeasuredFrames : kMeasuredFrames;
        // The vehicle test ground is measured while the jeep is driven hard, not parked.
        std::unique_ptr<testsupport::VehicleTrackDrive> drive;
        if (name == "VehicleTrack") drive = std::make_unique<testsupport::VehicleTrackDrive>();
        int frame_number = 0;
        auto frame = [&] {
            if (drive) drive->before_frame(frame_number, warm_up);
            clock.advance(1.0 / 60.0);
            eng.run_frame();
            if (window) window->swap();
            if (drive && frame_number >= warm_up) drive->after_frame();
            ++frame_number;
        };
        // The music arrives on the clip library's worker: it starts during the warm-up, not
        // in the middle of the measured frames.
        audio::wait_for_pending_clips();
        for (int i = 0; i < warm_up; ++i) frame();
        // A new scene may take the old one's address: its load time tells a switch instead.
        double since_load = eng.time().time_since_scene_load();
        // The frame's own thread is what is measured (less, with the renderer, the graphics
        // stack's allocations on it): the audio mixer, the navigation baker and the ad
        // network's worker allocate at moments of their own, so a process-wide count
        // changes with the machine's speed.
        auto measure = [&] {
            testsupport::AllocationWindow counted;
            for (int i = 0; i < measured; ++i) {
                frame();
                const double now = eng.time().time_since_scene_load();
                const bool switched = now < since_load;
                since_load = now;
                if (switched) { // settle in the new scene first
                    audio::wait_for_pending_clips();
                    for (int j = 0; j < warm_up; ++j) frame();
                    since_load = eng.time().time_since_scene_load();
                    counted = testsupport::AllocationWindow();
                    i = -1;
                }
            }
            return window ? counted.thread_own_count() : counted.thread_count();
        };
        result.allocations = measure();
        // A pool reaching a new peak once (a sound ending in one frame rather than the next
        // on a busy machine) is not the steady state; an allocation every frame or every few
        // frames shows in the second window as well, and that one is reported.
        if (result.allocations != 0) result.allocations = measure();
        result.frames = measured;
        result.scene = eng.active_scene().name();
        if (drive && !drive->drove_everything()) result.not_played = drive->what_happened();
        eng.reset_to_empty_scene("Shutdown");
    }
    device::reset_preferences();
    return result;
}

class SceneAllocations : public ::testing::Test {
protected:
    static void SetUpTestSuite() { app::register_game_sounds(); }
};

TEST_F(SceneAllocations, ScenesWithACameraAllocateNothingPerFrameHeadless) {
    const std::vector<std::string> scenes = scenes_with_a_camera();
    ASSERT_FALSE(scenes.empty());
    for (const std::string& name : scenes) {
        FrameCount c = run_scene(name, nullptr);
        EXPECT_EQ(c.allocations, 0) << name << " (measured in " << c.scene << "): " << c.allocations
                                    << " allocations over " << c.frames << " frames";
        EXPECT_EQ(c.not_played, "") << name << " was not driven as it should be";
    }
}

// The renderer's path too. The OpenGL driver and X11 allocate inside their own calls on
// their own terms (Mesa's software renderer a few hundred times a frame), so what they
// allocate is told apart by its caller and left out; everything of ours is counted.
TEST_F(SceneAllocations, ScenesWithACameraAllocateNothingPerFrameWithTheRenderer) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (scripts/check runs this under Xvfb)";
    if (!testsupport::can_count_driver_allocations())
        GTEST_SKIP() << "telling the driver's allocations apart needs the counter's own allocation functions";
    testsupport::count_driver_allocations(true);
    render::Window window;
    render::WindowSettings settings;
    settings.width = 640;
    settings.height = 360;
    ASSERT_TRUE(window.open(settings));
    for (const std::string& name : scenes_with_a_camera()) {
        FrameCount c = run_scene(name, &window);
        EXPECT_EQ(c.allocations, 0) << name << " (measured in " << c.scene << "): " << c.allocations
                                    << " allocations over " << c.frames << " frames";
        EXPECT_EQ(c.not_played, "") << name << " was not driven as it should be";
    }
    testsupport::count_driver_allocations(false);
    window.close();
}

} // namespace
