// The settings screen open over the main menu, with every platform system running
// headless, allocates nothing in a steady frame: its rows and the key list follow the stored
// values every frame without making strings until something changes.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/platform_systems.h"
#include "app/scene_catalogue.h"
#include "frontend/FrontEndSounds.h"
#include "platform/audio/clip_library.h"
#include "platform/audio/synth_sounds.h"
#include "platform/device/application.h"
#include "platform/device/data_directory.h"
#include "platform/device/preferences.h"
#include "platform/engine/asset_path.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_file_loader.h"
#include "settings/SettingsHost.h"
#include "settings/SettingsScreen.h"
#include "support/allocation_counter.h"
#include "support/temp_dir.h"

namespace {

const std::filesystem::path kAssets = IRONCONVOY_TEST_ASSET_DIR;

TEST(SettingsAllocations, AnOpenPageAndTheKeyListAllocateNothingPerFrame) {
    audio::synth::register_stock_sounds();
    RegisterFrontEndSounds();
    testsupport::TempDir data;
    device::set_data_directory(data.path());
    device::reset_preferences();
    device::preferences().set_int("GDPR", 1); // a returning player who answered the privacy question
    device::set_headless(true);
    {
        engine::VirtualClock clock;
        engine::Engine eng(&clock);
        app::PlatformSystems systems(eng, nullptr);
        engine::set_asset_root(kAssets);
        eng.set_build_scenes(app::build_scene_list(kAssets), engine::scene_file_source(kAssets));
        ASSERT_TRUE(eng.load_scene_now("MainMenu"));
        // The menu's music arrives on the clip library's worker: on a busy machine it could
        // start in the middle of the measured frames, so it is in before they begin.
        audio::wait_for_pending_clips();
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                clock.advance(1.0 / 60.0);
                eng.run_frame();
            }
        };
        frames(10);
        settings::SettingsHost* host = eng.find_component<settings::SettingsHost>();
        ASSERT_NE(host, nullptr);
        host->Open();
        for (int page : {1, 2, 5}) { // controls, graphics, the key list
            SCOPED_TRACE(page);
            host->Screen()->OpenPage(page);
            frames(240);
            testsupport::AllocationWindow counted;
            frames(60);
            EXPECT_EQ(counted.thread_count(), 0);
        }
        eng.reset_to_empty_scene("Shutdown");
    }
    device::reset_preferences();
    device::set_data_directory({});
}

} // namespace
