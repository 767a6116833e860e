// Every scene file of the build and every object template loads without a loader warning:
// a misspelt field, component or reference would otherwise leave a default in place and
// the game would go on as if nothing were wrong.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/scene_catalogue.h"
#include "engine/engine_fixture.h"
#include "frontend/FrontEndSounds.h"
#include "vehicles/VehicleSounds.h"
#include "platform/audio/synth_sounds.h"
#include "platform/device/data_directory.h"
#include "platform/engine/asset_path.h"
#include "platform/engine/instantiate.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_file.h"
#include "platform/engine/template_asset.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = IRONCONVOY_TEST_ASSET_DIR;

// Fails the running test on each warning or error logged since `log` began.
void ExpectNoWarnings(const engine::LogCapture& log) {
    for (const engine::LogRecord& r : log.records())
        if (r.level == engine::LogLevel::Warning || r.level == engine::LogLevel::Error)
            ADD_FAILURE() << r.text;
}

class AssetFiles : public ::testing::Test {
protected:
    AssetFiles() : previous_root_(engine::asset_root()) {
        device::set_data_directory(dir_.path());
        engine::set_asset_root(kAssets);
        // The sounds scenes name like clip files, registered as the game does at start.
        audio::synth::register_stock_sounds();
        RegisterFrontEndSounds();
        RegisterVehicleSounds();
    }
    ~AssetFiles() override {
        engine::templates().clear();
        engine::set_asset_root(previous_root_);
    }

    fs::path previous_root_;
    testsupport::TempDir dir_;
    enginetest::World world_;
};

TEST_F(AssetFiles, EverySceneOfTheBuildLoadsWithoutAWarning) {
    std::vector<std::string> names = app::build_scene_list(kAssets);
    std::erase(names, std::string()); // game scenes whose file is still to come
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        world_.engine.reset_to_empty_scene(name);
        engine::LogCapture log;
        const engine::SceneFileLoad load =
            engine::load_scene_file(world_.scene(), kAssets / "scenes" / (name + ".json"));
        EXPECT_TRUE(load.loaded);
        EXPECT_GT(load.objects, 0);
        EXPECT_EQ(load.problems, 0);
        ExpectNoWarnings(log);
    }
}

TEST_F(AssetFiles, EveryTemplateInstantiatesWithoutAWarning) {
    const fs::path folder = kAssets / "templates";
    if (!fs::exists(folder)) return; // no template yet
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        const std::string path = fs::relative(entry.path(), kAssets).generic_string();
        SCOPED_TRACE(path);
        world_.engine.reset_to_empty_scene("Templates");
        engine::LogCapture log;
        EXPECT_NE(engine::instantiate(engine::TemplateRef{path}, {}, engine::Quat::identity()), nullptr);
        ExpectNoWarnings(log);
    }
}

} // namespace
