#pragma once
// For settings tests on the game's real scenes: a returning player (the privacy question
// answered yes) in a fresh data directory, headless, with the game's sounds registered; the
// process-wide looks a setting changes (text size, side palette) are put back afterwards.

#include <filesystem>

#include <gtest/gtest.h>

#include "app/scene_catalogue.h"
#include "frontend/FrontEndSounds.h"
#include "models/ModelParts.h"
#include "platform/audio/synth_sounds.h"
#include "platform/device/application.h"
#include "platform/device/data_directory.h"
#include "platform/device/preferences.h"
#include "platform/engine/asset_path.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_file_loader.h"
#include "platform/ui/text_scale.h"
#include "support/temp_dir.h"

namespace settingstest {

inline const std::filesystem::path kAssets = IRONCONVOY_TEST_ASSET_DIR;

class ReturningPlayer : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        audio::synth::register_stock_sounds();
        RegisterFrontEndSounds();
    }
    void SetUp() override {
        device::set_headless(true);
        device::set_data_directory(data_.path());
        device::reset_preferences();
        device::preferences().set_int("GDPR", 1);
    }
    void TearDown() override {
        ui::set_text_scale(1.0f);
        model_parts::set_colour_blind_palette(false);
        device::reset_preferences();
        device::set_data_directory({});
    }
    // Lets `eng` load the game's scenes by name.
    static void UseGameScenes(engine::Engine& eng) {
        engine::set_asset_root(kAssets);
        eng.set_build_scenes(app::build_scene_list(kAssets), engine::scene_file_source(kAssets));
    }
    testsupport::TempDir data_;
};

} // namespace settingstest
