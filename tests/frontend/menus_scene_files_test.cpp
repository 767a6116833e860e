// The splash and main menu scene files load cleanly: a misspelt field or handler name
// would otherwise leave a default in place without anything failing.

#include <gtest/gtest.h>

#include <string>

#include "frontend/menus_fixture.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_file.h"

namespace {

using menustest::MenusTest;

class MenusSceneFiles : public MenusTest {};

TEST_F(MenusSceneFiles, LoadWithoutProblems) {
    for (const char* name : {"SplashScreen", "MainMenu"}) {
        SCOPED_TRACE(name);
        EnterScene(name);
        engine::LogCapture log;
        const std::string path = std::string(IRONCONVOY_TEST_ASSET_DIR) + "/scenes/" + name + ".json";
        const engine::SceneFileLoad load = engine::load_scene_file(world_.scene(), path);
        ASSERT_TRUE(load.loaded);
        int problems = 0;
        for (const engine::LogRecord& r : log.records()) {
            if (r.level != engine::LogLevel::Warning) continue;
            ADD_FAILURE() << r.text;
            ++problems;
        }
        EXPECT_EQ(problems, 0);
    }
}

} // namespace
