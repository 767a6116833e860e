#pragma once
// A headless engine on a virtual clock with the input and UI systems, a fresh data
// directory and a script runner, stepped as the executable steps them.
#include <gtest/gtest.h>

#include "app/script_runner.h"
#include "engine/engine_fixture.h"
#include "platform/device/data_directory.h"
#include "platform/device/preferences.h"
#include "platform/device/screen.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/ui/ui_system.h"
#include "support/temp_dir.h"

namespace scripttest {

using app::ScriptRunner;
using Status = ScriptRunner::Status;

class ScriptFixture : public testing::Test {
protected:
    testsupport::TempDir dir;
    enginetest::World world;
    input::InputSystem input_system{world.engine};
    ui::UiSystem ui_system{world.engine};
    ScriptRunner runner;

    ScriptFixture() {
        device::set_data_directory(dir.path());
        device::reset_preferences();
        device::reset_screen();
        input::reset_input();
        world.engine.reset_to_empty_scene("ScriptTest");
        world.engine.add_system(&input_system);
        world.engine.add_system(&ui_system);
    }
    ~ScriptFixture() override {
        world.engine.remove_system(&ui_system);
        world.engine.remove_system(&input_system);
        device::reset_preferences();
        device::set_data_directory({});
        input::reset_input();
    }

    // One frame as the executable runs it.
    void step() {
        runner.before_frame(world.engine);
        world.frame();
        runner.after_frame(world.engine);
    }
    // Until the script ends (or `limit` frames).
    int run(int limit = 100) {
        int frames = 0;
        while (!runner.finished() && frames < limit) {
            step();
            ++frames;
        }
        return frames;
    }
};

} // namespace scripttest
